// The home screen's Show and its events: calls and personal mails from the directory, the
// directory's two forms, the pop-ups and their requests, withdrawals and the offline copies.
#include "screens/club/home_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "platform/version_text.h"
#include "platform/window.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/shared/latin1_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/text_object.h"

#include <algorithm>

namespace {

// True when text begins with prefix; compare stops at the end of text, so a text shorter than the
// prefix gives false.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}


} // namespace

// Raises the flag that makes the next Update rebuild the directory of managers; RebuildDirectory
// clears it again under the same lock.
void CHomeScreen::SetWhoChanged()
{
    CGeneralData& general = GetUserData()->General;
    CRecordLock hold(general);
    general.WhoChanged = true;
}

// Offline the world reads "No Local Data" and nothing else changes. Online the world and version
// are copied whatever the wait gave, but the version text and window title change only once INIT
// has arrived.
void CHomeScreen::ShowWorldAndVersion(std::string& world)
{
    if (g_OfflineMode) {
        world = "No Local Data";
        return;
    }
    CGeneralData& general = GetUserData()->General;
    // Bounded: a server that never sends INIT must not freeze the window.
    const bool arrived = WaitForArrival("INIT", [&] {
        CRecordLock hold(general);
        return general.NewInit;
    });
    std::string version;
    {
        CRecordLock hold(general);
        world = general.World;
        version = general.Version;
    }
    if (!arrived) return;
    g_VersionText = "VERSION " + JoinTokens(version, "FOOTBALL ", "") + " " + g_ClientVersion;
    SetWindowTitle(Latin1ToUtf8("Tarnwick (" + g_VersionText + ")").c_str());
}

void CHomeScreen::Show()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");
    DisableRedraw();
    // The pop-ups start hidden every time the screen is shown, with a single redraw once all four
    // are hidden.
    for (CPopUp* popUp : {m_HistoryPopUp, m_TransInPopUp, m_TransOutPopUp, m_PendingPopUp})
        popUp->HideAndRedraw();
    EnableRedraw();
    m_Input->BeginEdit(false);
    m_Input->ResetTextEntry(false);

    // Mode 0 lists only managers online, matching the header graphics sent below; SetWhoChanged
    // makes the next Update rebuild the list in that mode.
    m_DirectoryMode = 0;
    SetWhoChanged();

    std::string world;
    ShowWorldAndVersion(world);

    // Copies of the own club and manager, so the events below are sent without holding any
    // record's lock.
    const CTeamData team = CopyUnderLock(*GetMyTeam());
    // The stadium's name and capacity are blanked below and filled by TakeStadium once the reply's
    // row is in the store.
    SendToServer("GETSTADIUM|ID=" + team.STADIUM);
    const CManagerData manager = CopyUnderLock(*GetMyManager());

    DisableRedraw();
    SendEvent("MANAGER", "NAME=MANAGER: " + manager.NAME);
    SendEvent("TEAM", "NAME=" + team.NAME);
    SendEvent("MANAGER", "WORLD=" + world);
    SendEvent("TEAM", "CHAIRMAN=" + team.CHAIRMAN);
    SendEvent("TEAM", "DIVISION=" + team.DIVISION);
    SendEvent("TEAM", "URL=" + team.URL);
    SendPanelNumbers(manager, team);
    SendEvent("STADIUM", "NAME=");
    SendEvent("STADIUM", "CAPACITY=");
    SendEvent("Top", "ChangeGraphic=home\\online_header.tga");
    SendEvent("Topbut", "ChangeGraphic=home\\directory_online.tga");
    EnableRedraw();
}

void CHomeScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // Actions fire only on the "LUp" message; every event, acted on or not, is passed on to
    // CScreen::HandleEvent at the end.
    const bool up = message == "LUp";
    // A new call starts only while no call partner is recorded.
    if (StartsWith(target, "Call")) {
        // The whole rest of the name is the ID, so IDs of any length can be called.
        if (up && g_CallPartner.empty()) StartCall(target.substr(4));
    } else if (const size_t at = target.find("Email"); at != std::string::npos) {
        // The ID is everything after the first "Email" anywhere in the name, e.g. "Email1234"
        // gives "1234".
        if (up) SendPersonalMail(target.substr(at + 5));
    } else if (target == "Topbut") {
        if (up) SwitchDirectoryMode();
    } else if (target == "HistoryBut") {
        if (up) OpenHistory();
    } else if (target == "TransinBut") {
        if (up) {
            m_TransInList->DeleteChildren();
            m_TransInPopUp->ShowAndRedraw();
            // The replies carry a TYPE, and TakeTransferHistory files each one into the in or out
            // list by it.
            SendToServer("GETTRANSFERHISTORY");
        }
    } else if (target == "TransoutBut") {
        if (up) {
            m_TransOutList->DeleteChildren();
            m_TransOutPopUp->ShowAndRedraw();
            SendToServer("GETTRANSFERHISTORY");
        }
    } else if (target == "TranspendingBut") {
        if (up) {
            m_PendingInList->DeleteChildren();
            m_PendingOutList->DeleteChildren();
            m_PendingPopUp->ShowAndRedraw();
            SendToServer("GETTRANSFERBIDS");
        }
    } else if (StartsWith(target, "cOut")) {
        if (up) {
            // The rest of a "cOut" name is the bid's ID, set by TakeBids on each CANCEL button;
            // m_RefreshBids makes the next Update clear both pending lists and ask for the bids
            // again.
            SendToServer("TRANSFERWITHDRAW|ID=" + target.substr(4));
            m_RefreshBids = true;
        }
    } else if (target == "HistoryClose") {
        if (up) m_HistoryPopUp->HideAndRedraw();
    } else if (target == "TransinClose") {
        if (up) m_TransInPopUp->HideAndRedraw();
    } else if (target == "TransoutClose") {
        if (up) m_TransOutPopUp->HideAndRedraw();
    } else if (target == "TranspendingClose") {
        if (up) m_PendingPopUp->HideAndRedraw();
    } else if (target == "ChangeScreen") {
        // The offline copies are written only when the screen is left while online.
        if (!g_OfflineMode) {
            SaveMyTeamFile();
            SaveMyManagerFile();
        }
    } else if (target == "PagingMode") {
        SetWhoChanged();
    } else if (target == "GetNextMatch") {
        SendToServer("GETNEXTMATCH");
    }
    CScreen::HandleEvent(target, message);
}

void CHomeScreen::StartCall(const std::string& id)
{
    CManagerData* manager = WaitForManager(id);
    // An unknown ID, or a placeholder from a wait that ran out, starts no call.
    if (manager == nullptr || manager == PlaceholderManager()) return;
    std::string presence;
    {
        CRecordLock hold(*manager);
        presence = manager->ChatState;
    }
    // A presence of exactly "+" marks the manager as engaged.
    if (presence == "+") return;
    std::list<std::string> online;
    {
        CGeneralData& general = GetUserData()->General;
        CRecordLock hold(general);
        online = general.OnlineManagers;
    }
    // Only a manager in the online list can be called.
    if (std::find(online.begin(), online.end(), id) == online.end()) return;
    SendToServer("PAGE|TO=" + id + "|MSG=calling");
    SendEvent("TELEPAGING", "IMcalling");
    g_ChatBoxState = "Up";
    // Before the partner is recorded, as the chat window expects.
    SendEvent("Chat", "1-2-1");
    // Once the partner is recorded, HandleEvent starts no further call. SetWhoChanged makes the
    // rebuilt directory show this manager with the waiting icon.
    g_CallPartner = id;
    SetWhoChanged();
}

void CHomeScreen::SendPersonalMail(const std::string& id)
{
    const std::string time = IntToString(g_TimeReply);
    std::string ownId;
    {
        CManagerData* me = GetMyManager();
        CRecordLock hold(*me);
        ownId = me->ID;
    }
    // The mail's ID joins the time reply and the own ID, e.g. time 500 and ID 77 give
    // "Personmal50077".
    const std::string mailId = "Personmal" + time + ownId;
    std::string text = *m_Input->GetText();
    // An empty entry sends nothing and leaves the input as it is.
    if (text.empty()) return;
    // Bars are stripped because "|" separates the fields of the server message; "a|b" is sent as
    // "ab".
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    SendToServer("MAILSEND|TO=" + id + "|SUBJECT=A personal message from|TIME=" + time +
                 "|ID=" + mailId + "|msg={B}" + text + "{N}");
    m_Input->ResetTextEntry(false);
    m_Input->ResetTextEntry(true);
}

void CHomeScreen::SwitchDirectoryMode()
{
    // Any mode other than 1 switches to 1, where RebuildDirectory lists every manager in the
    // world. Mode 1 goes back to 0, online only. BeginEdit is called only when entering mode 1.
    if (m_DirectoryMode == 1) {
        SendEvent("Top", "ChangeGraphic=home\\online_header.tga");
        SendEvent("Topbut", "ChangeGraphic=home\\directory_online.tga");
        m_DirectoryMode = 0;
        m_Input->ResetTextEntry(false);
    } else {
        SendEvent("Top", "ChangeGraphic=home\\online_header_all.tga");
        SendEvent("Topbut", "ChangeGraphic=home\\directory_all.tga");
        m_DirectoryMode = 1;
        m_Input->BeginEdit(false);
        m_Input->ResetTextEntry(true);
    }
    SetWhoChanged();
}

void CHomeScreen::OpenHistory()
{
    // Redraw is held while the box is emptied, and the pop-up is drawn once at the end.
    DisableRedraw();
    m_HistoryPopUp->ShowAndRedraw();
    std::string clubId;
    {
        CTeamData* team = GetMyTeam();
        CRecordLock hold(*team);
        clubId = team->ID;
    }
    SendToServer("GETHISTORY|TEAM=" + clubId);
    // All 20 cells are blanked before any reply comes; TakeHistory fills rows as seasons arrive
    // and hides the note.
    for (int row = 0; row < 4; ++row)
        for (const char* column : kHistoryColumns)
            SendEvent(column + IntToString(row), "ChangeText=");
    // Until a season comes the empty box says why; offline none will.
    m_HistoryNote->SetText(g_OfflineMode ? "Not available while working offline" : "No history yet");
    m_HistoryNote->Show();
    EnableRedraw();
    m_HistoryPopUp->Redraw();
}
