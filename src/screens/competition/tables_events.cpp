// Entering the league tables screen, its tabs, its two pop-ups and leaving it.
#include "screens/competition/tables_divisions.h"
#include "screens/competition/tables_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

namespace {

// The division index must lie in 0 to kDivisions - 1, since it indexes kTablesDivisions directly.
void SendDisciplineRequest(int division)
{
    SendToServer(std::string("GETDISCIPLINE|DIVISION=") + kTablesDivisions[division].code);
}

void SendTableRequest(int division)
{
    SendToServer(std::string("GETLEAGUETABLE|DIVISION=") + kTablesDivisions[division].code);
}

} // namespace

void CTablesScreen::Show()
{
    // Redraw stays off until the end, so hiding the pop-ups and clearing the lists shows no
    // partial frame.
    DisableRedraw();
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");

    CTeamData* team = GetMyTeam();
    g_TablesRebuildPending = 1;
    for (int d = 0; d < kDivisions; ++d) {
        m_DivisionPopUps[d]->HideAndRedraw();
        m_DivisionLists[d]->DeleteChildren();
        m_ListEmptied[d] = true;
    }
    ResetTables();
    if (g_OfflineMode) LoadTablesFile();
    for (int d = 0; d < kDivisions; ++d) {
        // The counts at entry are kept per division, together with a cleared places flag.
        m_WholeRepliesAtShow[d] = WholeTableReplies(d);
        m_PlacesTaken[d] = false;
    }

    m_DisciplinePopUp->Hide();
    m_ScorersPopUp->Hide();

    // The club's DIVISION is read under the record's lock and copied out before use.
    team->Lock();
    const std::string division = team->DIVISION;
    team->Unlock();
    // Only the first four long names are checked, so a club matching none of them, the fifth
    // included, opens on index 4. A club whose DIVISION equals the long name at index 1 opens on
    // 1.
    m_ShownDivision = 4;
    for (int d = 0; d < 4; ++d)
        if (division == kTablesDivisions[d].longName) m_ShownDivision = d;

    // Selecting the tab runs the tab handling, so the own division's requests go first.
    m_DivisionTabs[m_ShownDivision]->Select();
    // The shown division was already requested through its tab, so it is skipped here.
    for (int d = 0; d < kDivisions; ++d) {
        if (d == m_ShownDivision) continue;
        SendTableRequest(d);
        SendDisciplineRequest(d);
    }
    EnableRedraw();
}

// Switches to division d: clears every waiting discipline record, empties that list, shows its
// pop-up, then sends the discipline and table requests and opens the wait.
void CTablesScreen::SelectDivision(int d)
{
    g_TablesRebuildPending = 1;
    {
        // Records still waiting for any division are dropped.
        CDispData& waiting = GetUserData()->Disp;
        // The lock is held only for the clear; the block ends it before the widgets are touched.
        CRecordLock hold(waiting);
        waiting.Rows.clear();
    }
    m_DivisionLists[d]->DeleteChildren();
    m_DivisionLists[d]->Arrange(0, 0);
    m_ListEmptied[d] = true;
    m_DivisionPopUps[d]->ShowAndRedraw();
    m_ShownDivision = d;
    SendDisciplineRequest(d);
    SendTableRequest(d);
    SendEvent("OpenWait", "test");
    m_RowsArriving = true;
}

// Copies the shown division's stored offenders into row i's texts ("Plyr", "Team", "Red", "Yellow"
// + i). The name and team texts get "PLYR=" and "TEAM=" command ids, so a click can name the
// player or club.
void CTablesScreen::FillDisciplinePopUp()
{
    DisableRedraw();
    m_DisciplinePopUp->Show();
    const int d = m_ShownDivision;
    for (int i = 0; i < kPlaces; ++i) {
        const std::string n = std::to_string(i);
        SendEvent("Plyr" + n, "ChangeText=" + m_OffenderName[d][i]);
        m_OffenderNameTexts[i]->SetCommandId("PLYR=" + m_OffenderPlayerId[d][i]);
        SendEvent("Team" + n, "ChangeText=" + m_OffenderTeam[d][i]);
        m_OffenderTeamTexts[i]->SetCommandId("TEAM=" + m_OffenderTeamId[d][i]);
        SendEvent("Red" + n, "ChangeText=" + m_OffenderRed[d][i]);
        SendEvent("Yellow" + n, "ChangeText=" + m_OffenderYellow[d][i]);
    }
    EnableRedraw();
    m_DisciplinePopUp->Redraw();
}

// Works like the discipline pop-up, with the "G"-prefixed texts and league, cup and total goals.
void CTablesScreen::FillScorersPopUp()
{
    DisableRedraw();
    m_ScorersPopUp->Show();
    const int d = m_ShownDivision;
    for (int i = 0; i < kPlaces; ++i) {
        const std::string n = std::to_string(i);
        SendEvent("GPlyr" + n, "ChangeText=" + m_ScorerName[d][i]);
        m_ScorerNameTexts[i]->SetCommandId("PLYR=" + m_ScorerPlayerId[d][i]);
        SendEvent("GTeam" + n, "ChangeText=" + m_ScorerTeam[d][i]);
        m_ScorerTeamTexts[i]->SetCommandId("TEAM=" + m_ScorerTeamId[d][i]);
        SendEvent("Gl" + n, "ChangeText=" + m_ScorerLeagueGoals[d][i]);
        SendEvent("Gc" + n, "ChangeText=" + m_ScorerCupGoals[d][i]);
        SendEvent("Gt" + n, "ChangeText=" + m_ScorerTotalGoals[d][i]);
    }
    EnableRedraw();
    m_ScorersPopUp->Redraw();
}

void CTablesScreen::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == "GroupDivTab") {
        // Every pop-up is hidden first, so only the selected tab's one ends up shown.
        for (CPopUp* popUp : m_DivisionPopUps) popUp->HideAndRedraw();
        for (int d = 0; d < kDivisions; ++d)
            if (message == kTablesDivisions[d].tab) SelectDivision(d);
    } else if (target == "ChangeScreen") {
        // The copy is written only when the screen is left online; offline it is only read.
        if (!g_OfflineMode) SaveTablesFile();
    } else if (message == "LUp") {
        if (target == "DiscpBut") FillDisciplinePopUp();
        else if (target == "GoalsBut") FillScorersPopUp();
        else if (target == "CloseDBut") m_DisciplinePopUp->HideAndRedraw();
        else if (target == "gCloseDBut") m_ScorersPopUp->HideAndRedraw();
    }
    // The base handler runs after the screen's own handling here.
    CScreen::HandleEvent(target, message);
}
