// The training screen's events: the tabs, undo and submit, the cyclers' changes, the question
// about unsent changes, and the TRAINING reports taken one a frame.
#include "screens/club/training_screen.h"
#include "screens/club/team_boxes.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

#include <vector>

namespace {

// The index is the group number used for m_Panels, m_Lists and m_Group. ShowGroup finds a tab's
// group by its name here, so this order must match kTabs in the constructor.
const char* const kTabNames[CTrainingScreen::kGroups] = {"SquadTab", "AttackTab", "MidfieldTab",
                                                         "DefenceTab", "GoalkeeperTab"};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void CTrainingScreen::ClearEdits()
{
    m_EditIds = " ";
    m_EditCodes = " ";
}

// Keeps one entry per player. The player's earlier pair is dropped and the new pair appended, so
// the two strings stay parallel. Example: ids " 7 9 " and codes " GE RE " with RecordChange(7,
// "TA") become ids " 9 7 " and codes " RE TA ".
void CTrainingScreen::RecordChange(int player, const std::string& code)
{
    const std::string id = IntToString(player);
    const std::vector<std::string> ids = SplitWords(m_EditIds);
    const std::vector<std::string> codes = SplitWords(m_EditCodes);
    std::string newIds = " ", newCodes = " ";
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) continue;
        newIds += ids[i] + " ";
        newCodes += (i < codes.size() ? codes[i] : std::string()) + " ";
    }
    m_EditCodes = newCodes + code + " ";
    m_EditIds = newIds + id + " ";
}

// Walks both lists in step. The code is left untouched when the player has no entry, so FillRows
// loads it with the stored code first.
bool CTrainingScreen::FindEdit(const std::string& player, std::string& code) const
{
    const std::vector<std::string> ids = SplitWords(m_EditIds);
    const std::vector<std::string> codes = SplitWords(m_EditCodes);
    for (size_t i = 0; i < ids.size() && i < codes.size(); ++i) {
        if (ids[i] != player) continue;
        code = codes[i];
        return true;
    }
    return false;
}

void CTrainingScreen::SendTraining()
{
    // Both lists are sent with their surrounding spaces. The n-th id goes with the n-th code.
    SendToServer("SETTRAINING|PLAYERS=" + m_EditIds + "|TRAINING=" + m_EditCodes);
}

// Hides every panel, then shows and refills only the panel whose tab name matches. An unknown tab
// leaves all panels hidden and m_Group unchanged.
void CTrainingScreen::ShowGroup(const std::string& tab)
{
    for (CPopUp* panel : m_Panels) panel->HideAndRedraw();
    for (int g = 0; g < kGroups; ++g) {
        if (tab != kTabNames[g]) continue;
        m_Panels[g]->ShowAndRedraw();
        Redraw();
        m_Group = g;
        FillRows();
    }
}

void CTrainingScreen::HandleEvent(const std::string& eventTarget, const std::string& message)
{
    // A copy, so that a held "ChangeScreen" can be blanked and the base handler at the end
    // receives an empty target instead.
    std::string target = eventTarget;
    if (target == "ChangeScreen") {
        // While quitting, the change passes through without the question. Otherwise the requested
        // screen waits in m_PendingScreen until "ButOk" or "ButCancel".
        if (m_Changed && !g_Quitting) {
            AskAboutUnsentChanges(m_Change);
            m_PendingScreen = message;
            target.clear();
        }
    } else if (target == "ButOk") {
        // Offline nothing can be sent: the notice, and the question stays for "ButCancel".
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
        } else {
            m_Change->HideAndRedraw();
            SendTraining();
            SwitchToScreen(m_PendingScreen);
        }
    } else if (target == "ButOkS") {
        m_Submitted->HideAndRedraw();
    } else if (target == "ButCancel") {
        m_Change->HideAndRedraw();
        SwitchToScreen(m_PendingScreen);
    }

    // A separate chain that runs on the possibly blanked target, after the popup buttons have been
    // handled.
    if (target == "GroupTab") {
        ShowGroup(message);
    } else if (target == "UndoBut" && message == "LUp") {
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
        } else if (m_Changed) {
            m_Changed = false;
            ClearEdits();
            FillRows();
        }
    } else if (target == "SubmitBut" && message == "LUp") {
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
        } else if (m_Changed) {
            m_Submitted->ShowAndRedraw();
            SendTraining();
            m_Changed = false;
            ClearEdits();
        }
    } else if (Contains(target, "Trning") && !Contains(target, "Txt")) {
        const int player = StringToInt(target.substr(6));
        if (Contains(target, "Rht") || Contains(target, "Lft")) {
            m_Changed = true;
            // Only the report that this release makes the cycler send is the user's change.
            if (message == "LUp") m_SteppedPlayer = player;
        } else if (m_Changed && player == m_SteppedPlayer && !Contains(message, "Up") &&
                   !Contains(message, "Dwn")) {
            m_SteppedPlayer = -1;
            RecordChange(player, message);
        }
    }

    CScreen::HandleEvent(target, message);
    // The mark set for an arrow release lasts only while the base handler processes that release.
    // A report that arrives later is not taken as a change.
    if (message == "LUp" && Contains(target, "Trning")) m_SteppedPlayer = -1;
}

void CTrainingScreen::Update()
{
    CScreenObject::Update();
    TakeReport();
}

// Takes at most one report per call, so Update handles one per frame. Ids are paired with codes by
// index, and ids not in the club are skipped. The club lock is released before the player's lock
// is taken. Pending edits still show after the refill because FillRows prefers them over the
// stored code.
void CTrainingScreen::TakeReport()
{
    CTrainingEntry report;
    if (!TakeFirstRow(GetUserData()->Training, report)) return;
    RequestPlayers(report.PLAYERS);
    CTeamData* club = GetMyTeam();
    const std::vector<std::string> ids = SplitWords(report.PLAYERS);
    const std::vector<std::string> codes = SplitWords(report.TRAINING);
    for (size_t i = 0; i < ids.size() && i < codes.size(); ++i) {
        CPlayerData* player = nullptr;
        {
            CRecordLock hold(*club);
            const auto found = club->Players.find(StringToInt(ids[i]));
            if (found == club->Players.end()) continue;
            player = found->second;
        }
        if (player == nullptr) continue;
        CRecordLock hold(*player);
        player->TRAINING = codes[i];
    }
    FillRows();
}
