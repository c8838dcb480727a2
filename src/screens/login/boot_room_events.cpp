// The lobby's buttons, the club-name box's Enter, the help bubble, and the hand-over to a
// game server: redirect, hello, acknowledgement or error, greeting and join result.
#include "screens/login/boot_room_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "screens/login/login_globals.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

namespace {

// True when text begins with start. A start longer than text compares unequal, so a target shorter
// than "WorldInfo" never matches.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

// Button presses arrive as "LUp" and are routed by target name. "RETURN", "CloseHelp" and
// "OpenHelp" are acted on whatever the message, and every event is then passed on to
// CScreen::HandleEvent.
void CBootRoomScreen::HandleEvent(const std::string& target, const std::string& message)
{
    if (message == "LUp") {
        if (target == "SearchBut") {
            // A second press while a search is outstanding is ignored. m_searching is set by
            // SendClubSearch and cleared when ShowManagerStatus leaves the search panels.
            if (!m_searching) StartSearch();
        } else if (StartsWith(target, "WorldInfo")) {
            OpenClubInfo(target);
        } else if (target == "IAcceptBut") {
            JoinClub();
        } else if (target == "ICancelBut") {
            m_InfoPopUp->HideAndRedraw();
        } else if (target == "QuitBut") {
            RequestQuit();
        } else if (target == "AccountBut") {
            OpenURL(g_WebSite.c_str());
        } else if (target == "PlayBut") {
            SendEvent("FirstVid", "STOP");
            SendToServer("ENGM");
        } else if (target == "FindBut") {
            // Three requests go out, then state 1 brings up the search panels.
            SendToServer("GAL");
            SendToServer("GAD");
            SendToServer("GAC");
            m_state = 1;
            ShowManagerStatus();
        } else if (target == "BackBut") {
            // Steps back one panel: state 1 returns to the main panel (0), and state 2 returns to
            // the search panel (1).
            --m_state;
            ShowManagerStatus();
        } else if (target == "MotDOkBut") {
            CloseMessageBox();
        }
    }
    if (target == "RETURN") TeamNameEntered();
    if (target == "CloseHelp") m_Help->HideAndRedraw();
    // An empty message opens no bubble.
    if (target == "OpenHelp" && !message.empty()) OpenHelp(message);
    CScreen::HandleEvent(target, message);
}

// Cuts the results list down to a single "Searching..." row and empties the stored rows before the
// request goes out, so rows from an earlier search are not mixed in.
void CBootRoomScreen::StartSearch()
{
    m_ResultsPopUp->HideAndRedraw();
    m_Available->DeleteChildren();
    AddBootRoomNoticeRow(m_Available, "Searching...");
    m_searchResults.clear();
    SendClubSearch();
    m_ResultsPopUp->ShowAndRedraw();
}

void CBootRoomScreen::OpenClubInfo(const std::string& target)
{
    // substr(9) drops the nine characters of "WorldInfo". For example, "WorldInfo12|34" gives
    // world "12" and club "34".
    CTokenizer ids(target.substr(9), "|");
    m_selectedWorldId = ids.TokenAt(0);
    m_selectedClubId = ids.TokenAt(1);
    m_InfoPopUp->HideAndRedraw();
    // Redraw is held while the popup is refilled, so it is drawn once at the end.
    DisableRedraw();
    m_InfoPopUp->Show();
    // Fills the texts from the stored row whose world id and club id both match. With no match,
    // the texts keep what they showed before.
    for (const CMetaClubSearchResultRecord& row : m_searchResults) {
        if (row.WDID != m_selectedWorldId || row.CLID != m_selectedClubId) continue;
        std::string name;
        GetTeamName(StringToInt(row.CLID), name);
        SendEvent("ITeamTxt", "ChangeText=" + name);
        SendEvent("IWorldTxt", "ChangeText=" + row.WDNM);
        SendEvent("IDivisionTxt", "ChangeText=" + row.Division);
        SendEvent("IPositionTxt", "ChangeText=" + row.Position);
        SendEvent("IBudgetTxt", "ChangeText=" + row.BUDG);
    }
    EnableRedraw();
    Redraw();
}

// Sends the join request for every stored row matching the selection. The info popup is then
// replaced by a message box with no OK button, and the state moves to 2. CheckJoinResult later
// fills the box with the answer.
void CBootRoomScreen::JoinClub()
{
    for (const CMetaClubSearchResultRecord& row : m_searchResults)
        if (row.WDID == m_selectedWorldId && row.CLID == m_selectedClubId)
            SendToServer("JC|CLID=" + row.CLID + "|WDID=" + row.WDID);
    m_InfoPopUp->HideAndRedraw();
    DisableRedraw();
    FillMessageBox("Attempting to join ...");
    ShowMessageBox();
    m_MotDOkBut->Hide();
    SendEvent("MotdBoxName", "ChangeText=");
    EnableRedraw();
    m_MotD->Redraw();
    m_state = 2;
    ShowManagerStatus();
}

// What closing the box does depends on the state. State 2, after a join answer, returns to the
// search panel. State 1 lowers the manager-info arrival and returns to the main panel. Otherwise a
// pending status line is shown. m_statusPending is cleared in every case, so the status is offered
// only on the first close after Show sets it.
void CBootRoomScreen::CloseMessageBox()
{
    m_MotD->HideAndRedraw();
    if (m_state == 2) {
        m_state = 1;
    } else if (m_state == 1) {
        {
            CMetaManagerInfoData& info = GetUserData()->MetaManagerInfo;
            CRecordLock hold(info);
            info.Arrived = false;
        }
        m_state = 0;
        ShowManagerStatus();
    } else if (m_statusPending) {
        ShowStatusBox();
    }
    m_statusPending = false;
}

// Nothing is shown for a status that BootRoomStatusText has no line for.
void CBootRoomScreen::ShowStatusBox()
{
    const std::string line = BootRoomStatusText(m_managerInfo.STAT, m_managerInfo.EXDT);
    if (line.empty()) return;
    DisableRedraw();
    FillMessageBox(line);
    ShowMessageBox();
    TitleMessageBox("Manager Status");
    EnableRedraw();
    m_MotD->Redraw();
}

// Enter replaces the typed name with the nearest known team, or empties the box when none is
// found.
void CBootRoomScreen::TeamNameEntered()
{
    m_typedTeam = *m_STeamTxt->GetText();
    LookUpTypedTeam();
    m_STeamTxt->SetText(m_nearestTeam);
    SendEvent("SNearestTeamTxt", "ChangeText=" + m_nearestTeam);
}

void CBootRoomScreen::OpenHelp(const std::string& text)
{
    m_Help->ShowAndRedraw();
    int x = 0, y = 0;
    GetMouseState(&x, &y);
    // The bubble sits up and to the left of the pointer, further off on the right and lower
    // halves. For example, a pointer at (500, 100) puts it at (150, 0).
    m_Help->MoveTo(x < 400 ? x - 100 : x - 350, y < 300 ? y - 100 : y - 200);
    m_HelpText->DeleteChildren();
    // A fresh text object, wrapped to the list's width, replaces the previous help text each time.
    auto* line = new CTextObject("HelpTxt", text, "mbRoman14", CColour(0x00000000u), CColour(0x00000000u), 0, 0,
                                 m_HelpText->GetWidth(), 16, false, "");
    line->SetStyle(0, false, false, false);
    line->WrapText(0, text, 0);
    m_HelpText->AddChild(line);
    m_HelpText->Arrange(0, 0);
    m_HelpText->Redraw();
}

// Drops the current connection and signs in at the game server named by the last redirect. If that
// fails, the login screen takes over.
void CBootRoomScreen::Reconnect()
{
    DisconnectFromServer();
    if (!ConnectToServer(g_GameServerHost, StringToInt(g_GameServerPort), g_UserName, g_Password)) {
        m_awaitingHello = false; // no hello to wait for on a later visit
        SwitchScreen("LoginScr", "", "");
        return;
    }
    {
        CMetaManagerInfoData& info = GetUserData()->MetaManagerInfo;
        CRecordLock hold(info);
        // The arrival flag is lowered before the hello is sent, so an older manager-info arrival
        // is not taken for the answer.
        info.Arrived = false;
    }
    // Unlike the lobby's own sign-in in Show, this one carries the pass from the redirect.
    SendToServer("IAM|MID=" + BootRoomFieldText(g_UserName) + "|PASS=" + g_GameServerPass);
}

// Returns false until a redirect has arrived. It then copies the host, port and pass into the
// globals under the record's lock and reconnects. Returns true when Reconnect has left this
// screen.
bool CBootRoomScreen::CheckRedirect()
{
    CMetaRedirectData& redirect = GetUserData()->MetaRedirect;
    if (!BootRoomArrived(redirect)) return false;
    {
        CRecordLock hold(redirect);
        g_GameServerHost = redirect.IP;
        g_GameServerPort = redirect.Port;
        g_GameServerPass = redirect.Pass;
        redirect.Arrived = false;
    }
    m_awaitingRedirect = false;
    DisableRedraw();
    ShowMessageBox();
    // A redirect right after a join finds the join's answer and its OK still in the box: while
    // the game server is reached the box says so, with nothing to press, until the hello comes
    // or the wait runs out.
    FillMessageBox("Connecting to game\n");
    m_MotDOkBut->Hide();
    m_awaitingHello = true;
    // CheckRedirectOverdue times the wait for the hello from this point.
    m_ackTime = GetTime();
    m_MotDList->Arrange(0, 0);
    TitleMessageBox("Play Game Result");
    EnableRedraw();
    m_MotD->Redraw();
    Reconnect();
    return GetCurrentScreen() != this;
}

// The redirect, and then the game server's hello, are waited for like any other reply: when
// one has not come within one wait limit, or the connection is gone, the box says so and can be
// closed again.
void CBootRoomScreen::CheckRedirectOverdue()
{
    if (!m_awaitingRedirect && !m_awaitingHello) return;
    // Keeps waiting while the link is up and the wait limit has not passed. A lost link ends the
    // wait at once.
    if (g_ClientManager.isConnected() && GetTime() - m_ackTime < GetWaitLimit()) return;
    m_awaitingRedirect = false;
    m_awaitingHello = false;
    DisableRedraw();
    FillMessageBox(g_ClientManager.isConnected() ? "Connect to game failed\n\nThe server did not answer"
                                                 : "Connect to game failed\n\nThe connection was lost");
    // The OK button returns so the box can be closed.
    m_MotDOkBut->Show();
    EnableRedraw();
    m_MotD->Redraw();
}

// Once the game server's hello flag is up, this clears NewInit and the player, team and manager
// lists so the game starts from fresh data. It then sends READY and GETTIME and moves to the home
// screen.
bool CBootRoomScreen::CheckHello()
{
    CUserData* store = GetUserData();
    {
        CRecordLock hold(store->MetaClientMovement);
        if (!store->MetaClientMovement.Hello) return false;
    }
    m_awaitingHello = false;
    {
        CRecordLock hold(store->General);
        store->General.NewInit = false;
    }
    store->PlayerList.Clear();
    store->TeamList.Clear();
    store->ManagerList.Clear();
    ForgetMissingRecords();
    SendToServer("READY");
    SendToServer("GETTIME");
    SwitchScreen("HomeScr", "", "");
    return true;
}

// Handles the answer to the play request. "ACK" starts the redirect wait with nothing to press.
// Any other reply shows a failure line followed by the server's message.
void CBootRoomScreen::CheckAckOrError()
{
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    if (!BootRoomArrived(movement)) return;
    std::string reply;
    {
        CRecordLock hold(movement);
        reply = movement.Reply;
        movement.Arrived = false;
    }
    DisableRedraw();
    ShowMessageBox();
    std::string line;
    if (reply == "ACK") {
        line = "Connecting to game\n";
        m_MotDOkBut->Hide();
        m_awaitingRedirect = true;
        m_ackTime = GetTime();
    } else {
        // The message is read under a second hold of the lock, which is released before the box is
        // filled.
        CRecordLock hold(movement);
        line = "Connect to game failed\n\n" + movement.Msg;
    }
    FillMessageBox(line);
    TitleMessageBox("Play Game Result");
    EnableRedraw();
    m_MotD->Redraw();
}

// The GoodDay flag is consumed under its lock and the lobby is entered anew, so Show runs again.
bool CBootRoomScreen::CheckGreeting()
{
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    {
        CRecordLock hold(movement);
        if (!movement.GoodDay) return false;
        movement.GoodDay = false;
    }
    SwitchScreen("BootRoomScr", "", "");
    return true;
}

// Takes the join answer, lowers the hello and arrival flags, and signs in again with the current
// pass. RSLT "1" returns to the main panel. Any other result leaves state 2, so closing the box
// goes back to the search panel. "-1" adds the rejoin-rule reason.
void CBootRoomScreen::CheckJoinResult()
{
    CUserData* store = GetUserData();
    CMetaJoinClubResultData& result = store->MetaJoinClubResult;
    if (!BootRoomArrived(result)) return;
    {
        CRecordLock hold(result);
        m_joinResult = result.Record;
        result.Arrived = false;
    }
    {
        CRecordLock hold(store->MetaClientMovement);
        store->MetaClientMovement.Hello = false;
        store->MetaClientMovement.Arrived = false;
    }
    SendToServer("IAM|MID=" + BootRoomFieldText(g_UserName) + "|PASS=" + g_GameServerPass);
    DisableRedraw();
    std::string line;
    if (m_joinResult.RSLT == "1") {
        line = "Your attempt to join a world was successful";
        m_state = 0;
        ShowManagerStatus();
    } else {
        line = "Your attempt to join a world failed";
        if (m_joinResult.RSLT == "-1") line += " due to the rejoin rule";
    }
    FillMessageBox(line);
    ShowMessageBox();
    TitleMessageBox("Join Club Result");
    EnableRedraw();
    m_MotD->Redraw();
}
