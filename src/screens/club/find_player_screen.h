#pragma once
// The find-player screen "FPlyrScr": a search by name ("SEARCH") or by criteria ("SCOUT"),
// and one row per player of the reply in an eight-column list that the column buttons sort.
// Built once at start-up; the criteria, the rows and the sort state last between visits.
#include <string>
#include <vector>

#include "ui/screen.h"

class CListBox;
class CListButton;
class CTextObject;

// What one result row shows, read from a player's record.
struct CFindPlayerRow {
    std::string id, name, teamId, age, price, skill, attribute, club, position;
    bool eu = false;
};

// Appends the eight cells of a row to the result list.
void AddFindPlayerRow(CListBox* results, const CFindPlayerRow& row);
// Sorts the result list by a column the way its column button does: 7 by money, 3 to 5 by
// number, the rest by text.
void SortFindPlayerResults(CListBox* results, int column, bool descending);

class CFindPScreen : public CScreen {
public:
    static constexpr int kCriteria = 11;
    static constexpr int kColumns = 8;

    CFindPScreen();
    ~CFindPScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    CListBox* GetResults() const { return m_Results; }
    const std::string& GetCriterionValue(int index) const { return m_CriterionValues[index]; }
    int GetSortColumn() const { return m_SortColumn; }
    bool IsSortDescending() const { return m_SortDescending; }

private:
    void StartSearch();
    void StartScout();
    void SortByColumn(int column);
    // The value of the criterion sent under this request key.
    const std::string& Value(const char* key) const;
    // One row for every ID of a reply (but "0") whose record comes within one wait.
    void FillRows(const std::vector<std::string>& ids);

    CListBox* m_Results = nullptr;
    CListButton* m_CriterionButtons[kCriteria] = {};
    std::string m_CriterionNames[kCriteria];
    std::string m_CriterionValues[kCriteria];
    std::string m_CriterionOptions[kCriteria];
    std::string m_ScoutFields;
    std::string m_TypedName;
    CTextObject* m_NameBox = nullptr;
    bool m_SortDescending = true;
    int m_SortColumn = -1;
};
