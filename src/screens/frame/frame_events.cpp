// The frame's events: its own buttons and boxes, what screens ask of it by event, screen
// changes with the wait box, quitting, help bubbles and command ids. Every event then goes on
// to the frame's children.
#include "screens/frame/common_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "screens/frame/frame_globals.h"
#include "screens/competition/fixture_menu.h"
#include "screens/competition/friendly_popup.h"
#include "screens/frame/chat.h"
#include "screens/frame/match_stats_popup.h"
#include "screens/frame/news_flash.h"
#include "screens/frame/player_stats_popup.h"
#include "screens/frame/show_player.h"
#include "screens/frame/view_club.h"
#include "screens/frame/wait_ball.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/text_object.h"

// Events the frame claims for itself go first. The other groups are then tried in a fixed order,
// and each stops the chain when it returns true, so a target claimed by the outbox or the clock
// never reaches the quitting, navigation, box, call or pop-up handlers. Whatever happened, the
// copies are passed on to the children afterwards.
void CCommonScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // Copies: a handler below may send events that replace the caller's strings.
    const std::string t = target;
    const std::string m = message;
    if (t == "CommonScreen" && m == "NewMail") OnNewMail();
    else if (t == "ScreenChanging") OnScreenChanging(m);
    else if (!HandleOutboxEvent(t, m) && !HandleClockEvent(t, m) && !HandleQuitting(t, m) &&
             !HandleNavigation(t, m) && !HandleBoxes(t, m) && !HandleTelepagingEvent(t, m))
        HandlePopUps(t, m);
    CScreenObject::HandleEvent(t, m);
}

void CCommonScreen::OnNewMail()
{
    if (g_Model != 2) {
        if (CSoundSample* sound = LoadSound("sounds\\newmail.wav", false)) PlaySound(sound, false, 100, 0);
    }
    const uint32_t now = GetTime();
    m_MailFlashTime = now != 0 ? now : 1; // 0 means "not flashing"
    // Phase 1 makes the first change, which MailFlashStep makes one second later, the flashing
    // graphic.
    m_MailFlashPhase = 1;
}

void CCommonScreen::OnScreenChanging(const std::string& next)
{
    // The names are searched, not compared, so any screen name containing either word skips the
    // wait box and the wait ball; an open chat skips them too.
    if (next.find("PrematchAnimScr") == std::string::npos && next.find("BootRoomScr") == std::string::npos &&
        !m_Chat->IsOpen()) {
        m_WaitBox->ShowAndRedraw();
        StartWaitBall();
    }
    // A call still ringing is answered on any change of screen, whether or not the wait box was
    // shown.
    if (g_CallRinging) AnswerCallOnScreenChange();
}

bool CCommonScreen::HandleQuitting(const std::string& target, const std::string& message)
{
    // Every quit button acts on the release message only; offline the game ends at once without
    // the confirming box.
    if (message != "LUp") return false;
    if (target == "QuitBut") {
        if (g_OfflineMode) RequestQuit();
        else m_QuitBox->ShowAndRedraw();
    } else if (target == "QuitToWinBut") {
        SendToServer("QUIT");
        // Set after QUIT is sent; while it is set, ConnectionStep stops checking, so the closing
        // connection is not reported as lost.
        g_Quitting = 1;
        RequestQuit();
    } else if (target == "QuitToBootBut") {
        QuitToBootRoom();
    } else if (target == "QuitCancelBut") {
        m_QuitBox->HideAndRedraw();
    } else {
        return false;
    }
    return true;
}

void CCommonScreen::QuitToBootRoom()
{
    ChangeScreenNow("BootRoomScr");
    SendToServer("QUIT");
    g_Quitting = 1;
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    // Bounded: a server that never says GDAY, or a connection that closes, ends the wait.
    const bool goodDay = WaitForArrival("GDAY", [&] {
        movement.Lock();
        const bool arrived = movement.GoodDay;
        movement.Unlock();
        return arrived;
    });
    if (goodDay) {
        movement.Lock();
        // Cleared here, since otherwise Update would see the same GoodDay on the next frame and
        // switch to the boot room a second time.
        movement.GoodDay = false;
        movement.Unlock();
        FullRedraw();
        // Out of the world: a world entered again asks about unsent changes as before.
        g_Quitting = 0;
        return;
    }
    // Without the lobby's greeting there is no world to go back to: start again at the login.
    DisconnectFromServer();
    ChangeScreenNow("LoginScr");
    FullRedraw();
    // Cleared on both paths so that ConnectionStep checks the connection again later.
    g_Quitting = 0;
}

bool CCommonScreen::HandleNavigation(const std::string& target, const std::string& message)
{
    if (message != "LUp") return false;
    if (target == "WebBut") {
        // Offline, the WorkingOffline event comes back into HandleBoxes, which shows the
        // unavailable box.
        if (g_OfflineMode) SendEvent("WorkingOffline", "Unavailable");
        else OpenURL(g_WebSite.c_str());
        return true;
    }
    if (target != "MailBut" && target != "StadiumBut" && target != "HomeBut" && target != "ChatBut") return false;
    // At half time these four wait for the second half.
    if (GetCurrentScreenName() == "HalfTimeScr") return true;
    if (target == "MailBut") {
        // A flashing button goes back to its plain graphic and phase 1 before the e-mail screen
        // opens; setting m_MailFlashTime to 0 stops MailFlashStep.
        if (m_MailFlashTime != 0) {
            m_MailFlashTime = 0;
            SendEvent("MailBut", "ChangeGraphic=generic\\MainMenuButton");
            m_MailFlashPhase = 1;
        }
        SwitchScreen("EmailScr", "", "");
    } else if (target == "StadiumBut") {
        SwitchScreen("HeadToHeadScr", "", "");
    } else if (target == "HomeBut") {
        SwitchScreen("HomeScr", "", "");
    } else if (g_CallPartner.empty()) {
        if (g_OfflineMode) {
            SendEvent("WorkingOffline", "Unavailable");
        } else {
            SendEvent("ComChat", "On");
            SendEvent("Chat", "Multi");
            g_CallPartner.clear();
        }
    }
    return true;
}

void CCommonScreen::OpenWait(const std::string& message)
{
    // Offline, an empty message or boxes not yet built leave the wait box closed; the text list is
    // arranged before both are redrawn.
    if (g_OfflineMode || message.empty() || m_WaitBox == nullptr) return;
    m_WaitBox->ShowAndRedraw();
    m_WaitText->Arrange(0, 0);
    m_WaitText->Redraw();
    m_WaitBox->Redraw();
}

void CCommonScreen::CloseWait(const std::string& message)
{
    // Unlike opening, closing is not held back offline, so the wait box that OnScreenChanging
    // shows in any mode can still be closed.
    if (message.empty() || m_WaitBox == nullptr) return;
    g_WaitAnimRunning = 0;
    m_WaitBox->HideAndRedraw();
}

bool CCommonScreen::HandleBoxes(const std::string& target, const std::string& message)
{
    if (target == "OpenWait") {
        OpenWait(message);
    } else if (target == "CloseWait") {
        CloseWait(message);
    } else if (target == "CloseHelp") {
        m_HelpBox->HideAndRedraw();
    } else if (target == "OpenHelp") {
        if (!message.empty()) OpenHelp(message);
    } else if (target == "CloseMenu") {
        CloseMenuAtOnce();
    } else if (target == "WorkingOffline") {
        m_UnavailableBox->ShowAndRedraw();
    } else if (target == "NoLocalData") {
        m_NoDataBox->ShowAndRedraw();
    } else if (target == "UNOK" || target == "UNOK2") {
        if (message == "LUp") (target == "UNOK" ? m_UnavailableBox : m_NoDataBox)->HideAndRedraw();
    } else if (target == "OpenMatchStart") {
        // The message is the seconds count that CountdownStep sends: "45" shows "Match Beginning
        // in 45 seconds."; a count not above zero shows nothing.
        if (StringToInt(message) > 0 && m_StartBox != nullptr) {
            // Shown first: a hidden box passes no events to its text.
            m_StartBox->ShowAndRedraw();
            SendEvent("STARTTEXT", "ChangeText=Match Beginning in " + message + " seconds.");
        }
    } else if (target == "OpenMatchStarted") {
        if (m_StartBox != nullptr) m_StartBox->HideAndRedraw();
        m_StartedBox->ShowAndRedraw();
        m_StartedBox->Redraw();
    } else if (target == "CloseMatchStarted") {
        if (m_StartedBox != nullptr) m_StartedBox->HideAndRedraw();
    } else if (target == "MSOK" || target == "MSYES" || target == "MSNO") {
        // These act on the press already.
        if (message.empty()) return true;
        if (target == "MSOK") {
            m_StartBox->HideAndRedraw();
        } else {
            m_StartedBox->HideAndRedraw();
            // Only MSYES leads to the match-day screen; MSNO just closes the box.
            if (target == "MSYES") SwitchScreen("MatchDayScr", "", "");
        }
    } else {
        return false;
    }
    return true;
}

void CCommonScreen::OpenHelp(const std::string& text)
{
    // The box goes above and to the left of the pointer with a 10-pixel gap, and is moved to 10 on
    // any edge it would cross: a pointer at (50, 300) and a 200 by 80 box give left -160, so 10,
    // and top 210.
    int x = 0, y = 0;
    GetMouseState(&x, &y);
    int left = x - m_HelpBox->GetWidth() - 10;
    int top = y - m_HelpBox->GetHeight() - 10;
    if (left < 0) left = 10;
    if (top < 0) top = 10;
    m_HelpBox->SetPosition(left, top);
    // The old text is deleted, so the list holds one wrapped line object, as wide as the list, at
    // a time.
    m_HelpText->DeleteChildren();
    auto* line = new CTextObject("HelpTxt", text, "mbRoman14", CColour(0u), CColour(0u), 0, 0,
                                 m_HelpText->GetWidth(), 16, false, "");
    line->SetStyle(0, false, false, false);
    line->WrapText(0, "", 0);
    m_HelpText->AddChild(line);
    m_HelpText->Arrange(0, 0);
    m_HelpBox->ShowAndRedraw();
}

namespace {

const std::string kMatchStatsPrefix = "MatchStats";

// A results row's button is "MatchStats" and the match's digits; other names that contain the
// word ("MatchStatsScr") are no request for a match.
bool IsMatchStatsButton(const std::string& target)
{
    if (target.size() <= kMatchStatsPrefix.size() || target.compare(0, kMatchStatsPrefix.size(), kMatchStatsPrefix) != 0)
        return false;
    // Only digits may follow the prefix: "MatchStats42" passes with id "42", "MatchStats4a" fails
    // at the a, and the bare prefix already failed the length test.
    return target.find_first_not_of("0123456789", kMatchStatsPrefix.size()) == std::string::npos;
}

} // namespace

bool CCommonScreen::HandlePopUps(const std::string& target, const std::string& message)
{
    // The close targets act on any message; every later target needs the release message, and
    // anything else falls through unclaimed.
    if (target == "CMDID") {
        OnCommandId(message);
    } else if (target == "ShowPlayerClose") {
        m_PlayerPopUp->HideAndRedraw();
    } else if (target == "ViewClubClose") {
        m_ClubPopUp->HideAndRedraw();
    } else if (target == "PlayerStatsClose") {
        m_PlayerStats->HideAndRedraw();
    } else if (message != "LUp") {
        return false;
    } else if (target == "MSPopUpClose") {
        m_MatchStats->HideAndRedraw();
    } else if (target == "MSPopUpPlayerStats" || target == "PlayerStats") {
        // The non-empty message makes OpenWait show the box when online; the pop-up's own code
        // sends CloseWait when it is done.
        SendEvent("OpenWait", "test");
        m_PlayerStats->Show();
        m_PlayerStats->ShowMatch();
        m_PlayerStats->Redraw();
    } else if (IsMatchStatsButton(target)) {
        const std::string id = target.substr(kMatchStatsPrefix.size());
        CMatchStatsData& stats = GetUserData()->MatchStats;
        stats.Lock();
        stats.Arrived = false;
        stats.Unlock();
        SendEvent("OpenWait", "test");
        SendToServer("GETMATCHSTATS|ID=" + id);
        // Offline the pop-up is neither shown nor filled, and OpenWait did not open the box
        // either.
        if (!g_OfflineMode) {
            m_MatchStats->Show();
            m_MatchStats->Fill(id);
            m_MatchStats->Redraw();
        }
    } else {
        return false;
    }
    return true;
}

void CCommonScreen::OnCommandId(const std::string& id)
{
    // The id is a "|"-separated list of fields. A PLYR field wins and returns even when it names
    // no player, so in that case the TEAM field is never looked at.
    CTokenizer fields(id, "|");
    std::string value;
    if (fields.FindField("PLYR", &value)) {
        if (value == "0" || value.empty()) return;
        m_PlayerPopUp->Show();
        m_PlayerPopUp->ShowPlayer(value);
        m_PlayerPopUp->Redraw();
        return;
    }
    value.clear();
    // A TEAM value opens the club pop-up unless it is empty, "0" or one of the two listed ids.
    if (fields.FindField("TEAM", &value) && !value.empty() && value != "0" && value != "207" && value != "208") {
        m_ClubPopUp->Show();
        m_ClubPopUp->ShowClub(value);
        m_ClubPopUp->Redraw();
    }
}
