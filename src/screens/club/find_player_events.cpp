// The find-player screen's events: the criteria's codes, the name search, the scout and the
// column sort.
#include "screens/club/find_player_screen.h"

#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

namespace {

// The column of a column button ("But0" to "But7"), or -1 for any other target.
int ColumnButton(const std::string& target)
{
    // Needs exactly four characters starting with "But": "But3" gives 3, while "But35" and
    // "Button" give -1.
    if (target.size() != 4 || target.compare(0, 3, "But") != 0) return -1;
    const char digit = target[3];
    // The digit must lie below kColumns; a letter or a larger digit gives -1.
    return digit >= '0' && digit < '0' + CFindPScreen::kColumns ? digit - '0' : -1;
}

} // namespace

void CFindPScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // The base handler runs first. Then every criterion whose name equals the target takes the
    // message as its value.
    CScreen::HandleEvent(target, message);
    for (int i = 0; i < kCriteria; ++i)
        if (m_CriterionNames[i] == target) m_CriterionValues[i] = message;

    // A search starts from Enter in the "Name" field or from a release on the search button.
    if ((target == "RETURN" && message == "Name") || (target == "SearchBut" && message == "LUp")) {
        StartSearch();
        return;
    }
    if (target == "Name") {
        m_TypedName = message;
        return;
    }
    if (target == "ScoutBut") {
        if (message == "LUp") StartScout();
        return;
    }
    // Only the column buttons sort: other "But..." names (the frame's, a pop-up's) do not.
    if (message == "LUp") {
        const int column = ColumnButton(target);
        if (column >= 0) SortByColumn(column);
    }
}

void CFindPScreen::StartSearch()
{
    m_TypedName = JoinTokens(m_TypedName, "|", "");
    // An empty name leaves the list and the server untouched.
    if (m_TypedName.empty()) return;
    m_Results->DeleteChildren();
    SendToServer("SEARCH|NAME=" + m_TypedName);
    SendEvent("OpenWait", "test");
}

void CFindPScreen::StartScout()
{
    m_ScoutFields.clear();
    for (const char* key : {"STATUS", "NATIONALITY", "POSITION"})
        if (Value(key) != "ANY") m_ScoutFields += std::string(key) + "=" + Value(key) + "|";
    const std::string& attribute = Value("ATT_NAME");
    // The attribute fields go in only when an attribute is chosen, with the maximum fixed at 100.
    // The age, skill and value ranges are always sent, with VALUE_MAX last and no trailing "|".
    if (attribute != "ANY")
        m_ScoutFields += "ATT_NAME=" + attribute + "|ATT_MIN=" + Value("ATT_MIN") + "|ATT_MAX=100|";
    for (const char* key : {"AGE_MIN", "AGE_MAX", "SKILL_MIN", "SKILL_MAX", "VALUE_MIN"})
        m_ScoutFields += std::string(key) + "=" + Value(key) + "|";
    m_ScoutFields += "VALUE_MAX=" + Value("VALUE_MAX");

    // Relabels column button 5 with the chosen attribute, or with "ATTRIBUTE" when none is chosen.
    SendEvent("But5", "ChangeText=" + (attribute == "ANY" ? std::string("ATTRIBUTE") : attribute));
    m_Results->DeleteChildren();
    SendToServer("SCOUT|" + m_ScoutFields);
    SendEvent("OpenWait", "test");
}

void CFindPScreen::SortByColumn(int column)
{
    // Clicking the sorted column again flips the order, and a new column starts descending.
    // Example: column 2 clicked twice gives descending, then ascending.
    m_SortDescending = column == m_SortColumn ? !m_SortDescending : true;
    SortFindPlayerResults(m_Results, column, m_SortDescending);
    m_SortColumn = column;
}

void SortFindPlayerResults(CListBox* results, int column, bool descending)
{
    // Column 7 sorts as money, columns 3 to 5 as plain numbers, and all others with both flags
    // false.
    const bool money = column == 7;
    const bool number = money || (column >= 3 && column <= 5);
    results->SortByColumn(column, descending, number, money);
}
