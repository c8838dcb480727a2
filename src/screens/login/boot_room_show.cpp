// Entering the lobby, the panels of each state, the club search request and the club-name box.
#include "screens/login/boot_room_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "screens/login/login_globals.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

#include <algorithm>

namespace {

// Only ASCII letters are raised; every other byte passes through unchanged.
std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return text;
}

template <class Data>
void LowerArrival(Data& record)
{
    CRecordLock hold(record);
    record.Arrived = false;
}

// Shows or hides the object by the flag and returns the flag.
bool Shown(bool show, CScreenObject* object)
{
    if (show) object->Show();
    else object->Hide();
    return show;
}

} // namespace

// Lowers every arrival flag so that replies from an earlier visit are not acted on. It then asks
// for the manager and blocks until the answer comes or the wait fails. With no answer, the state
// stays -1 and ShowManagerStatus hides both panels. Otherwise the manager's club, name and status
// set up the main panel, and the message of the day is requested.
void CBootRoomScreen::Show()
{
    CScreen::Show();
    CUserData* store = GetUserData();
    LowerArrival(store->MetaManagerInfo);
    {
        CRecordLock hold(store->MetaClientMovement);
        store->MetaClientMovement.Arrived = false;
        store->MetaClientMovement.Hello = false;
        store->MetaClientMovement.Bye = false;
    }
    LowerArrival(store->MetaAvailableLayers);
    LowerArrival(store->MetaRedirect);
    LowerArrival(store->MetaAvailableDivisions);
    LowerArrival(store->MetaAvailableCalendars);

    m_state = -1;
    m_levelCodes = "";
    m_divisionCodes = "-1";
    m_calendarCodes = "-1";
    m_calendarNames = "";
    m_leaveForLogin = false;
    m_Help->Hide();

    // This sign-in carries no PASS field, unlike the one at a game server.
    SendToServer("IAM|MID=" + BootRoomFieldText(g_UserName));
    CMetaManagerInfoData& info = store->MetaManagerInfo;
    const bool arrived = WaitForArrival([&] {
        CRecordLock hold(info);
        return info.Arrived;
    });
    if (!arrived) {
        // No manager, no lobby: drop what is left of the connection and sign in again.
        DisconnectFromServer();
        m_leaveForLogin = true;
        ShowManagerStatus();
        return;
    }
    {
        CRecordLock hold(info);
        m_managerInfo = info.Record;
        info.Arrived = false;
    }
    const std::string& status = m_managerInfo.STAT;
    // These are the same four statuses BootRoomStatusText has lines for, so one can be shown on
    // the first close of the box.
    m_statusPending = status == "UNEM" || status == "ELIG" || status == "GELG" || status == "SACK";

    // An empty CLPR and "0" both mean the manager has no current club.
    if (m_managerInfo.CLPR.empty() || m_managerInfo.CLPR == "0") {
        m_nearestTeam = "";
        m_teamId = -1;
    } else {
        m_teamId = StringToInt(m_managerInfo.CLPR);
        std::string name;
        GetTeamName(m_teamId, name);
        m_nearestTeam = UpperCase(name);
    }

    DisableRedraw();
    SendEvent("CManH", "ChangeText=" + m_managerInfo.NAME);
    m_MotDList->DeleteChildren();
    m_MotDList->Arrange(0, 0);
    EnableRedraw();
    ShowManagerStatus();
    SendToServer("MOTD");
}

// State -1 shows neither panel, state 0 shows the main panel with the movie running, and states 1
// and 2 show the search panels. The side scaffold is left alone at -1. Entering state 1 clears the
// selection and puts the current club in both team boxes.
void CBootRoomScreen::ShowManagerStatus()
{
    DisableRedraw();
    const bool main = m_state == 0;
    const bool search = m_state == 1 || m_state == 2;
    Shown(main, m_PlayBut);
    Shown(main, m_FindBut);
    if (main) SetPlayButtonLook();
    // Leaving the search panels allows a new search, since StartSearch refuses while m_searching
    // is set.
    if (!main) m_searching = false;
    if (main) SendEvent("FirstVid", "START");
    if (search) SendEvent("FirstVid", "STOP");
    if (m_state >= 0) Shown(main, m_SideScaff);
    Shown(search, m_LogoPopUp);
    Shown(search, m_SearchPopUp);
    if (!search) {
        m_ResultsPopUp->Hide();
        m_InfoPopUp->Hide();
        m_MotD->Hide();
    }
    Shown(search, m_BackBut);
    if (m_state == 1) {
        m_selectedClubId = "";
        m_selectedWorldId = "";
        SendEvent("WorldTxt", "ChangeText=");
        m_typedTeam = m_nearestTeam;
        SendEvent("SNearestTeamTxt", "ChangeText=" + m_nearestTeam);
        SendEvent("STeamTxt", "ChangeText=" + m_typedTeam);
    }
    EnableRedraw();
    Redraw();
}

void CBootRoomScreen::SetPlayButtonLook()
{
    // A world that is down is checked before unemployment. In either case the button is greyed and
    // disabled.
    if (m_managerInfo.WDST == "DOWN") {
        m_PlayBut->SetColours(CColour(0xFFC08080u), CColour(0xFF808080u), CColour(0xFF808080u));
        m_PlayBut->SetDisabled(true);
    } else if (m_managerInfo.STAT == "UNEM") {
        m_PlayBut->SetColours(CColour(0xFF808080u), CColour(0xFF808080u), CColour(0xFF808080u));
        m_PlayBut->SetDisabled(true);
    } else {
        m_PlayBut->SetColours(CColour(0x00000000u), CColour(0xFFFFFFFFu), CColour(0xFF808080u));
        m_PlayBut->SetDisabled(false);
    }
}

// An empty name clears the team. FindTeamByName gives a negative id when nothing matches, and that
// also clears the nearest name.
void CBootRoomScreen::LookUpTypedTeam()
{
    if (m_typedTeam.empty()) {
        m_teamId = -1;
        m_nearestTeam = "";
        return;
    }
    m_teamId = FindTeamByName(m_typedTeam.c_str(), m_nearestTeam, 0);
    if (m_teamId < 0) m_nearestTeam = "";
}

// Builds "CS|PYRA=<level>" and adds CLID, WDNM, CAL and DIV only when each is set. For calendar
// and division, selection 0 means any, so selection n picks code n-1. For example, division codes
// "DP,D1,D2" with selection 2 send DIV=D1. The level list has no such entry, so its selection 0 is
// its first code.
void CBootRoomScreen::SendClubSearch()
{
    m_typedTeam = *m_STeamTxt->GetText();
    LookUpTypedTeam();
    SendEvent("SNearestTeamTxt", "ChangeText=" + m_nearestTeam);
    SendEvent("STeamTxt", "ChangeText=" + m_nearestTeam);

    const std::string level = BootRoomNthCode(m_levelCodes, m_SLbut->GetSelection());
    const int calendar = m_STbut->GetSelection();
    const int division = m_SDbut->GetSelection();
    const std::string calendarCode = calendar == 0 ? "" : BootRoomNthCode(m_calendarCodes, calendar - 1);
    const std::string divisionCode = division == 0 ? "" : BootRoomNthCode(m_divisionCodes, division - 1);
    const std::string world = BootRoomFieldText(*m_WorldTxt->GetText());

    std::string line = "CS|PYRA=" + level;
    if (m_teamId != -1) line += "|CLID=" + IntToString(m_teamId);
    if (!world.empty()) line += "|WDNM=" + world;
    if (!calendarCode.empty()) line += "|CAL=" + calendarCode;
    if (!divisionCode.empty()) line += "|DIV=" + divisionCode;
    SendToServer(line);
    m_searching = true;
}

// Only the search panel's club box is tracked here. The typed text is upper-cased and written
// back, with the nearest team shown beside it.
void CBootRoomScreen::OnChar(char c)
{
    CScreen::OnChar(c);
    if (m_state != 1) return;
    m_typedTeam = UpperCase(*m_STeamTxt->GetText());
    LookUpTypedTeam();
    SendEvent("SNearestTeamTxt", "ChangeText=" + m_nearestTeam);
    SendEvent("STeamTxt", "ChangeText=" + m_typedTeam);
}
