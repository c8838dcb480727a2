#pragma once
// The news pages: the week's stories on a general page and one page per league division.
// Stories arrive as NEWS records in the store's News list; the screen takes those of the page
// shown, one a frame, into its own story list and shows each as a coloured box. The story list
// is the local copy "Data\MYNEWS.TXT", written when the screen is left online and read while
// working offline.
#include "data/rows.h"
#include "platform/colour.h"
#include "ui/screen.h"

#include <ctime>
#include <string>
#include <vector>

class CNewsListBox;
class CPopUp;
class CTabButtonA;

inline constexpr int kNewsPages = 6;
// Page n shows the stories whose DIVISION is code n; any other code belongs to page 0.
extern const char* const g_DivisionPageCodes[kNewsPages]; // "DG", "DP", "D1", "D2", "D3", "DC"
extern const char* const g_DivisionPageNames[kNewsPages]; // "general" .. "conference"

// "6th October 2002" when start and end fall on one day; otherwise "6th - 9th October 2002",
// the start's month and year added where they differ from the end's.
void FormatDateRange(time_t start, time_t end, std::string& result);

// The page of a story's DIVISION code.
int NewsPageOf(const std::string& division);

// The news file's fields, story by story: CATEGORY, DIVISION, MSG, PRIORITY, TIME, TITLE.
std::vector<std::string> NewsFileFields(const std::vector<CNewsEntry>& stories);
// Six fields a story as long as fields remain; a field missing at the end reads as empty.
std::vector<CNewsEntry> NewsStoriesFromFields(const std::vector<std::string>& fields);
bool SameStory(const CNewsEntry& a, const CNewsEntry& b);

class CNewsScreen : public CScreen {
public:
    CNewsScreen();
    ~CNewsScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    // Makes the week's date range and shows the page of m_ShownPage; the page number is not used.
    void SetDateRange(int page);
    void LoadNewsFile();
    void SaveNewsFile();

    // For tests and the benchmark: what the screen holds now.
    int GetShownPage() const { return m_ShownPage; }
    time_t GetWeekStart() const { return m_WeekStart; }
    int GetBoxStyle() const { return m_BoxStyle; }
    const std::vector<CNewsEntry>& GetStories() const { return m_Stories; }
    CNewsListBox* GetPageList(int page) const { return page >= 0 && page < kNewsPages ? m_PageLists[page] : nullptr; }
    bool IsPageEmpty(int page) const { return page >= 0 && page < kNewsPages && m_PageEmpty[page]; }

private:
    void ResetPage(int page);
    void AddStoryBox(const CNewsEntry& story);

    CPopUp* m_PagePanels[kNewsPages] = {};
    CNewsListBox* m_PageLists[kNewsPages] = {};
    std::vector<CNewsEntry> m_Stories;
    int m_ShownPage = 0;
    CTabButtonA* m_Tabs[kNewsPages] = {};
    time_t m_WeekStart = 0;
    time_t m_Now = 0;
    CColour m_BoxColours[kNewsPages];
    int m_BoxStyle = 0;
    bool m_PageEmpty[kNewsPages] = {};
    bool m_PageBuilt[kNewsPages] = {};
    // A story came from the server this visit, so the copy has something new to keep.
    bool m_StoryTaken = false;
};
