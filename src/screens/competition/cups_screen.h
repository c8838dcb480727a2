#pragma once
// The cups and fixtures screen, built once under each of seven layout names: the four cups
// round by round, the league week view, the week's friendlies and the Charity Shield. The
// layout name is the screen's name and chooses every layout-dependent branch.
#include "data/rows.h"
#include "ui/screen.h"

#include <ctime>
#include <string>
#include <vector>

class CListBox;
class CPopUp;
class CTabButtonA;
class CTextData;
class CVideoObject;

class CCupsScreen : public CScreen {
public:
    static constexpr int kMaxTabs = 8;
    static constexpr int kWeekSeconds = 604800;

    explicit CCupsScreen(std::string name);
    ~CCupsScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void RequestCupData(int tab);
    void BuildGroupTable(int group, const std::string& title);

    // For tests and the benchmark: what the screen holds now.
    int GetShownTab() const { return m_ShownTab; }
    int GetTabCount() const { return m_TabCount; }
    time_t GetWeekStart() const { return m_WeekStart; }
    const std::vector<CResultsRecord>& GetMatchList() const { return m_MatchList; }
    CListBox* GetRoundList(int tab) const { return tab >= 0 && tab < m_TabCount ? m_RoundLists[tab] : nullptr; }
    // Puts one match into the match list in round-key and kick-off order.
    void InsertMatch(const CResultsRecord& match);
    void RebuildShownList();

private:
    struct GroupCell {
        std::string id, played, won, draw, lost, goalsFor, against, points;
    };

    bool IsCupLayout() const;
    bool IsGroupStage() const;
    std::string CompetitionCode(int tab) const;
    bool InShownView(const std::string& division, const std::string& round, const std::string& time) const;
    bool TakeTableRow();
    bool TakeFixtureRow();
    bool TakeResultRow();
    void DropPlaceholder();
    void AddHeading(const std::string& round, std::string& groupTitle, int& groupIndex);
    void AddMatchRows(const CResultsRecord& match);
    void AddNoteRow(const CResultsRecord& match);
    void AddScorerRows(const CResultsRecord& match);
    void AddSpacers(int count, int height);

    CPopUp* m_RoundPopUps[kMaxTabs] = {};
    CListBox* m_RoundLists[kMaxTabs] = {};
    CVideoObject* m_CupVideo = nullptr;
    int m_ShownTab = 0;
    CTabButtonA* m_RoundTabs[kMaxTabs] = {};
    std::string m_LayoutName;
    int m_TabCount = 1;
    bool m_Waiting = false;
    std::vector<CResultsRecord> m_MatchList;
    std::vector<int> m_RoundKeys; // the round key of each match-list entry, worked out once
    GroupCell m_Groups[8][4];
    CTextData* m_WeekCaption = nullptr;
    std::string m_OwnTeamId;
    time_t m_WeekStart = 0;
    // The week start broken down anew at each step; never the C library's shared buffer.
    std::tm m_WeekTime {};
    bool m_RowsArrived = false;
    bool m_ReRequest = false;
    bool m_Placeholder = false;
};
