/*
 * Runs the first-team screen's frames and clicks. Update copies the match-day started flag,
 * rebuilds rows left pending by a put-down or cancel, and keeps the in-hand pop-up at the pointer.
 * It ends a wait once the own club's TEAM reply count differs from the snapshot Send took.
 * HandleEvent turns clicks into pick-up and put-down swaps, formation changes, undo and
 * submission. It also holds back a screen change while edits are unsent, asking first.
 */
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "platform/window.h"
#include "screens/club/first_team_screen.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/club/team_boxes.h"
#include "screens/frame/frame_globals.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

#include <utility>

namespace {

constexpr size_t kPicked = 16;

// Reads the own club's TEAM reply counter under the general record's lock.
unsigned OwnClubReplies()
{
    CGeneralData& general = GetUserData()->General;
    CRecordLock hold(general);
    return general.MyTeamReplies;
}

} // namespace

void CFirstTeamScreen::Update()
{
    {
        CMatchDayData& matchDay = GetUserData()->MatchDay;
        CRecordLock hold(matchDay);
        g_MatchInProgress = matchDay.InProgress;
    }
    if (m_RebuildPending) {
        m_RebuildPending = false;
        RefreshLists();
    }
    if (m_InHand >= 0) {
        int x = 0, y = 0;
        GetMouseState(&x, &y);
        m_InHandPopUp->MoveTo(x + 10, y);
    }
    // Any change of the counter ends the wait. A screen change that the unsent-changes box held
    // back goes ahead now, returning before the base update; otherwise the submitted box is shown.
    if (m_Awaiting && OwnClubReplies() != m_RepliesAtSend) {
        m_Awaiting = false;
        if (!m_PendingScreen.empty()) {
            SwitchToScreen(m_PendingScreen);
            return;
        }
        m_Submitted->ShowAndRedraw();
    }
    CScreen::Update();
}

void CFirstTeamScreen::Send()
{
    // For example, a line-up of 12 and 34 gives PLAYERS=12 34 with a trailing space, followed by
    // each tactic field. Only the first 16 places are sent, so reserves never are.
    std::string line = "SETTEAM|PLAYERS=";
    for (size_t place = 0; place < kPicked && place < m_LineUp.size(); ++place)
        line += std::to_string(m_LineUp[place]) + " ";
    CTeamData* club = GetMyTeam();
    {
        CRecordLock hold(*club);
        // An empty aggression is written back into the club record as 2 before it is sent.
        if (club->AGGRESSION.empty()) club->AGGRESSION = "2";
        line += "|FORMATION=" + m_Formation + "|AGGRESSION=" + club->AGGRESSION + "|CAPTAIN=" + club->CAPTAIN +
                "|PENALTIES=" + club->PENALTIES + "|CORNERSL=" + club->CORNERSL + "|CORNERSR=" + club->CORNERSR +
                "|FREEKICKSD=" + club->FREEKICKSD + "|FREEKICKSM=" + club->FREEKICKSM +
                "|FREEKICKSF=" + club->FREEKICKSF + "|STYLE=" + m_Style;
    }
    // Only a TEAM reply of the own club that comes after this send answers it.
    m_RepliesAtSend = OwnClubReplies();
    SendToServer(line);
    m_Awaiting = true;
}

void CFirstTeamScreen::PickUp(int place)
{
    m_InHand = place;
    int x = 0, y = 0;
    GetMouseState(&x, &y);
    m_InHandPopUp->SetPosition(x + 10, y + 10);
    m_InHandPopUp->ShowAndRedraw();
    // Only the pop-up's name changes here; the rows are rearranged and redrawn but not rebuilt.
    if (CPlayerData* player = PlayerAt(static_cast<size_t>(place))) {
        CRecordLock hold(*player);
        SendEvent("InHandName", "ChangeText=" + player->NAME);
    }
    ArrangeLists();
    Redraw();
}

void CFirstTeamScreen::PutDown(int place)
{
    // Putting a player down where he was picked up only drops him. A swap to another place marks
    // the line-up as changed.
    if (place != m_InHand) {
        std::swap(m_LineUp[static_cast<size_t>(place)], m_LineUp[static_cast<size_t>(m_InHand)]);
        m_Changed = true;
    }
    m_InHand = -1;
    m_InHandPopUp->HideAndRedraw();
    m_RebuildPending = true;
}

void CFirstTeamScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // Copied so the ChangeScreen branch can blank it and keep the base handler from switching
    // screens.
    std::string to = target;
    // Either right-button message cancels a hold without any swap.
    if (m_InHand >= 0 && (message == "RDwn" || message == "RUp")) {
        m_InHand = -1;
        m_InHandPopUp->HideAndRedraw();
        m_RebuildPending = true;
    }
    if (to == "ChangeScreen") {
        if (m_Formation != m_SavedFormation) {
            m_Changed = true;
            m_SavedFormation = m_Formation;
        }
        if (m_Changed && !g_Quitting) {
            AskAboutUnsentChanges(m_ChangeBox);
            // For ChangeScreen the message is the target screen, kept for after ButOk's reply or
            // for ButCancel.
            m_PendingScreen = message;
            to.clear();
        }
    } else if (to == "ERROR_MESSAGE" && m_Awaiting) {
        m_Awaiting = false;
        m_Changed = true;
        m_PendingScreen.clear();
    }

    CScreen::HandleEvent(to, message);

    const bool editable = !g_MatchInProgress;
    if (to == "ButOk") {
        if (g_OfflineMode) return;
        m_SavedFormation = m_Formation;
        m_ChangeBox->HideAndRedraw();
        Send();
    } else if (to == "ButCancel") {
        if (g_OfflineMode) return;
        m_ChangeBox->HideAndRedraw();
        SwitchToScreen(m_PendingScreen);
    } else if (to == "ButOkS") {
        if (g_OfflineMode) return;
        m_Submitted->HideAndRedraw();
    } else if (to == "FORMATIONLft" || to == "FORMATIONRht") {
        if (message != "LUp" || !editable) return;
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
            return;
        }
        m_Formation = FormationForIndex(m_FormationButton->GetSelection());
        RefreshLists();
    } else if (!to.empty() && to[0] >= '0' && to[0] <= '9') {
        if (message != "LDwn" || !m_PendingScreen.empty() || !editable || g_OfflineMode) return;
        const int place = StringToInt(to);
        if (place < 0 || static_cast<size_t>(place) >= m_LineUp.size()) return;
        if (m_InHand < 0) PickUp(place);
        else PutDown(place);
    } else if (to == "UndoBut") {
        if (!editable) return;
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
            return;
        }
        // Undo returns to the club record's line-up and the saved formation.
        CTeamData* club = GetMyTeam();
        {
            CRecordLock hold(*club);
            m_LineUp = club->PlayerIDs;
        }
        // The record's line-up may be shorter than the place in hand.
        if (m_InHand >= 0 && static_cast<size_t>(m_InHand) >= m_LineUp.size()) {
            m_InHand = -1;
            m_InHandPopUp->HideAndRedraw();
        }
        m_Formation = m_SavedFormation;
        SelectFormation();
        RefreshLists();
        m_Changed = false;
    } else if (to == "SubmitBut") {
        if (message != "LUp" || !editable) return;
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
            return;
        }
        // While a reply is still awaited nothing is sent, and the edits stay marked unsent.
        m_Changed = true;
        m_SavedFormation = m_Formation;
        if (!m_Awaiting) {
            Send();
            m_Changed = false;
            m_PendingScreen.clear();
        }
    }
}
