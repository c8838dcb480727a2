// The frame's per-frame polling of the store: lobby return, match boxes, server errors, a lost
// connection, new mail, the outbox, the clock and the flashing mail button, in that order. Each
// step reads a flag or a length under the record's lock and does more only when something has come.
#include "screens/frame/common_screen.h"

#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/frame/frame_globals.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

void CCommonScreen::Update()
{
    // The mail-data lists keep their "|" delimiter on their own (data/mail_vars).
    CScreenObject::Update();
    if (!g_OfflineMode) {
        RingFlashStep();
        CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
        movement.Lock();
        const bool goodDay = movement.GoodDay;
        if (goodDay) movement.GoodDay = false;
        movement.Unlock();
        if (goodDay) {
            SwitchScreen("BootRoomScr", "", "");
            return;
        }
    }
    RollMenuUnderBoxes();
    MatchStartedStep();
    CountdownStep();
    ErrorStep();
    ConnectionStep();
    NewMailStep();
    OutboxStep();
    ClockStep();
    MailFlashStep();
}

void CCommonScreen::MatchStartedStep()
{
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    matchDay.Lock();
    const bool started = matchDay.InProgress != 0;
    matchDay.Unlock();
    if (started && !m_LastMatchStarted) {
        // Play has begun: a countdown left on screen would only be wrong.
        if (m_StartBox != nullptr && m_StartBox->IsVisible()) m_StartBox->HideAndRedraw();
        const std::string current = GetCurrentScreenName();
        if (current != "HeadToHeadScr" && current != "MatchDayScr" && current != "PrematchAnimScr")
            SendEvent("OpenMatchStarted", "Go");
    } else if (!started && m_LastMatchStarted) {
        SendEvent("CloseMatchStarted", "Go");
    }
    m_LastMatchStarted = started;
}

void CCommonScreen::CountdownStep()
{
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    matchDay.Lock();
    const int delay = matchDay.DelaySeconds;
    matchDay.Unlock();
    if (delay > 0 && m_LastCountdown == 0) {
        // The head-to-head screen counts down itself, and on the match-day screen play is
        // about to begin or has begun.
        const std::string current = GetCurrentScreenName();
        if (current != "HeadToHeadScr" && current != "MatchDayScr") SendEvent("OpenMatchStart", IntToString(delay));
        // Consumed even when no box was shown.
        matchDay.Lock();
        matchDay.DelaySeconds = 0;
        matchDay.Unlock();
        m_LastCountdown = 0;
    } else {
        m_LastCountdown = delay;
    }
}

void CCommonScreen::ErrorStep()
{
    CErrorData& errors = GetUserData()->Error;
    errors.Lock();
    const bool waiting = !errors.Rows.empty();
    errors.Unlock();
    if (!waiting) return;
    CErrorRecord error;
    bool taken = false;
    errors.Lock();
    if (!errors.Rows.empty()) {
        error = errors.Rows.front();
        errors.Rows.pop_front();
        taken = true;
    }
    errors.Unlock();
    if (!taken) return;
    m_ErrorBox->ShowAndRedraw();
    SendEvent("ERROR_MESSAGE", "ChangeText=" + error.MSG);
}

// Nothing reconnects, so the user is told once that nothing he does reaches the server any
// more. A connection closed on purpose clears the connected flag and says nothing.
void CCommonScreen::ConnectionStep()
{
    if (g_OfflineMode || g_Quitting) return;
    const bool lost = g_ServerConnected.load() != 0 && !g_ClientManager.isConnected();
    if (!lost) {
        m_ToldConnectionLost = false;
        return;
    }
    if (m_ToldConnectionLost) return;
    m_ToldConnectionLost = true;
    m_ErrorBox->ShowAndRedraw();
    SendEvent("ERROR_MESSAGE", "ChangeText=The connection to the server was lost.");
}

void CCommonScreen::NewMailStep()
{
    CMailData& mail = GetUserData()->Mail;
    mail.Lock();
    const bool waiting = !mail.Rows.empty();
    mail.Unlock();
    if (!waiting || GetCurrentScreenName() == "EmailScr") return;
    if (m_MailFlashTime == 0) SendEvent("CommonScreen", "NewMail");
    // Here the list only signals new mail; the e-mail screen fetches it again when entered.
    mail.Lock();
    mail.Rows.clear();
    mail.Unlock();
}

void CCommonScreen::MailFlashStep()
{
    if (m_MailFlashTime == 0) return;
    const uint32_t now = GetTime();
    if (now - m_MailFlashTime < 1000) return;
    m_MailFlashTime = now;
    if (m_MailFlashPhase == 1) {
        SendEvent("MailBut", "ChangeGraphic=generic\\MainMenuButton_flash");
        m_MailFlashPhase = 2;
    } else {
        SendEvent("MailBut", "ChangeGraphic=generic\\MainMenuButton");
        m_MailFlashPhase = 1;
    }
    m_MailButton->Redraw();
}
