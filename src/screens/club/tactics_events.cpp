/*
 * Handles the tactics screen's events and sends its selection as one SETTEAM request. HandleEvent
 * first handles the screen's own buttons. A ChangeScreen with unsent changes is held behind the
 * change box until OK submits or Cancel discards, Submit records m_LastSent, and Undo restores it.
 * The base class then sees the event. After it, an "LUp" may refresh the pitch, reread the pickers
 * or move a penalty taker off a taken place.
 */
#include "net/server_comms.h"
#include "platform/offline.h"
#include "screens/club/formations.h"
#include "screens/club/tactics_screen.h"
#include "screens/club/team_boxes.h"
#include "screens/frame/frame_globals.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

void CTacticsScreen::SubmitTeam()
{
    GatherSelection();
    const CTeamSelection& s = m_Selection;
    // The club ID and the line-up are not part of the request.
    SendToServer("SETTEAM|PLAYERS=" + s.PLAYERS + "|CAPTAIN=" + s.CAPTAIN + "|PENALTIES=" + s.PENALTIES +
                 "|FREEKICKSD=" + s.FREEKICKSD + "|FREEKICKSM=" + s.FREEKICKSM + "|FREEKICKSF=" + s.FREEKICKSF +
                 "|CORNERSL=" + s.CORNERSL + "|CORNERSR=" + s.CORNERSR + "|STYLE=" + s.STYLE +
                 "|AGGRESSION=" + s.AGGRESSION + "|FORMATION=" + s.FORMATION + "|MARKING=" + s.MARKING +
                 "|FREEROLE=" + s.FREEROLE);
    m_Changed = false;
}

void CTacticsScreen::HandleEvent(const std::string& target, const std::string& message)
{
    std::string to = target;

    // An "RUp" on a target containing a player picker's name asks for that picker's last read
    // player, unless it held none ("-1").
    if (message == "RUp")
        for (int picker = 0; picker < kPickerCount; ++picker)
            if (IsPlayerPicker(picker) && m_PickerIds[picker] != "-1" &&
                to.find(m_Pickers[picker]->GetName()) != std::string::npos)
                SendEvent("CMDID", "PLYR=" + m_PickerIds[picker]);

    if (to == "ChangeScreen") {
        if (!g_Quitting) {
            GatherSelection();
            // m_Changed stays set once a change was seen, even if the pickers return to the sent
            // values.
            if (!(m_Selection == m_LastSent)) m_Changed = true;
            if (m_Changed) {
                AskAboutUnsentChanges(m_ChangeBox);
                // The destination arrives as the message; clearing the target keeps the base
                // handler from seeing this ChangeScreen.
                m_PendingScreen = message;
                to.clear();
            }
        }
    } else if (message == "LUp") {
        if (to == "ButOkS") {
            m_Submitted->HideAndRedraw();
        } else if (to == "ButOk") {
            if (g_OfflineMode) {
                // Nothing can be sent: say so and keep the question open, so Cancel still leaves.
                SendEvent("WorkingOffline", "Unavailable");
            } else {
                SubmitTeam();
                m_ChangeBox->HideAndRedraw();
                SwitchToScreen(m_PendingScreen);
                // Returning skips the base handler and the checks below after the switch.
                return;
            }
        } else if (to == "ButCancel") {
            m_ChangeBox->HideAndRedraw();
            SwitchToScreen(m_PendingScreen);
            return;
        } else if (to == "SubmitBut") {
            GatherSelection();
            if (g_OfflineMode) {
                SendEvent("WorkingOffline", "Unavailable");
            } else {
                // Recorded before sending, so a later ChangeScreen with no new edits does not ask.
                m_LastSent = m_Selection;
                m_Submitted->ShowAndRedraw();
                SubmitTeam();
            }
        } else if (to == "UndoBut") {
            if (g_OfflineMode) {
                SendEvent("WorkingOffline", "Unavailable");
            } else {
                m_Selection = m_LastSent;
                FillPlayerMenus();
                m_Changed = false;
            }
        }
    }

    CScreen::HandleEvent(to, message);
    if (message != "LUp") return;

    if (to.rfind("FormBut", 0) == 0) {
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
        } else {
            FillPitch();
            Redraw();
        }
    }
    const bool arrow = to.find("Rht") != std::string::npos || to.find("Lft") != std::string::npos;
    if (arrow && to.find("Txt") == std::string::npos) GatherSelection();

    // A penalty picker that lands on another taker's player steps on in the same direction.
    if (to.rfind("PenTakers", 0) == 0 && to.size() >= 13 &&
        (to.compare(10, 3, "Rht") == 0 || to.compare(10, 3, "Lft") == 0)) {
        const int n = to[9] - '0';
        if (n < 0 || n > 4) return;
        const int mine = m_Pickers[kPen0 + n]->GetSelection();
        for (int other = 0; other < 5; ++other)
            if (other != n && m_Pickers[kPen0 + other]->GetSelection() == mine) {
                // Resending the same event steps this picker again and repeats the check on its
                // new place.
                SendEvent(to, message);
                return;
            }
    }
}
