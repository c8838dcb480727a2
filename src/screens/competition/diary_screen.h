#pragma once
// The diary: a month calendar of the own club with its season starts and ends, cup rounds,
// fixtures and played results. Online it asks for the four cups one at a time, then for the
// month's fixtures and results, and merges the replies as they arrive; offline it shows the
// local copy "Data\MYDIARY.TXT" that leaving the current month online wrote.
#include "data/rows.h"
#include "platform/tokenizer.h"
#include "ui/screen.h"

#include <cstddef>
#include <ctime>
#include <list>
#include <string>
#include <vector>

class CListBox;
class CListButton;
class CTextData;

class CShowDiary : public CScreen {
public:
    static constexpr int kDaySeconds = 86400;

    CShowDiary();
    ~CShowDiary() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void RequestTournaments();
    void RequestMonthFixtures();
    void RequestMonthResults();
    void ReadDiaryCache();
    void WriteDiaryCache();

    void BuildSeasonCalendar(int days);
    void MergeFixtures(size_t count, int days);
    void MergeResults(size_t count, int days);
    void RenderDiaryMonth();

    // 28 or 29 for February by the year, 30 for April, June, September and November, else 31.
    static int MonthDays(int month, int year);

    // For tests and the benchmark: what the screen holds now.
    const std::list<CFixturesRecord>& GetEvents() const { return m_Events; }
    const int* GetDayFirstRow() const { return m_DayFirstRow; }
    int GetShownMonth() const { return m_ShownMonth; }
    int GetShownYear() const { return m_ShownYear; }
    int GetScrollDay() const { return m_ScrollDay; }
    time_t GetWindowStart() const { return m_WindowStart; }
    bool IsBusy() const { return m_Busy; }
    CListBox* GetEventList() const { return m_EventListBox; }
    CListBox* GetDayGrid() const { return m_DayGridBox; }
    // The state that Show and the competition chain leave, without a server: the own club,
    // the month shown, the calendar and the cups.
    void SetMonthForTests(const std::string& teamId, int month, int year, const CGameInfoRecord& info,
                          const std::vector<CTournamentRecord>& cups);

private:
    time_t MonthStart(int month, int year);
    bool InWindow(const std::string& time, int days) const;
    bool IsOwnMatch(const std::string& team1, const std::string& team2) const;
    void InsertByTime(const CFixturesRecord& event);
    void AddCupEvents(const CTournamentRecord& cup, int days);
    // The number of lines sent.
    unsigned SendMonthLines(const std::string& request);
    void UpdateMonthReplied();
    void ShowMonthCaption();
    void TakeNextMatch();
    void DrawMonth();
    void AddEventRows(const CFixturesRecord& event, int day, std::string& dateText, int& rows);
    void DrawGrid(int firstWeekday, int days);

    CListBox* m_EventListBox = nullptr;
    CListBox* m_DayGridBox = nullptr;
    int m_ScrollDay = 0;
    int m_ShownMonth = 0;
    int m_ShownYear = 2001;
    int m_RebuildCalendar = 0;
    int m_TodayDay = 1;
    int m_TodayMonth = 0;
    int m_TodayYear = 2001;
    int m_ReadCache = 0;
    int m_DayFirstRow[31] = {};
    CTextData* m_NextMatchText = nullptr;
    CListButton* m_MonthSelect = nullptr;
    CTokenizer m_PreSeasonTokens;
    CTokenizer m_CloseSeasonTokens;
    CFixturesRecord m_SeasonEvent;
    bool m_WaitShown = false;
    bool m_Busy = false;
    // A reply to this visit's latest request for the shown month has ended whole and been
    // merged (an empty one too); until then the events are not the month's and must not
    // become its copy.
    bool m_MonthReplied = false;
    // The whole fixture and result replies counted on entering; the requests sent since, and
    // how many of each had been sent before the latest month was asked for.
    unsigned m_FixturesAtShow = 0;
    unsigned m_ResultsAtShow = 0;
    unsigned m_FixturesAsked = 0;
    unsigned m_ResultsAsked = 0;
    unsigned m_FixturesBeforeMonth = 0;
    unsigned m_ResultsBeforeMonth = 0;
    time_t m_WindowStart = 0;
    int m_CurrentMonth = 0;
    // The local time last taken: a record of the screen's own, never the C library's buffer.
    std::tm m_LocalTime {};
    std::string m_TeamId;
    std::string m_TeamDivision;
    std::list<CFixturesRecord> m_Events;
    std::vector<CTournamentRecord> m_Tournaments;
    CGameInfoRecord m_GameInfo;
};
