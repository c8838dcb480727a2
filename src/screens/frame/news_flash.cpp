/*
 * Turns queued news items into ticker text and scrolls one text at a time across the strip,
 * clipped to the strip when drawn. Update runs every frame: while a text is showing it moves the
 * text left and ends it once the text has passed the strip's left edge. Otherwise it takes the
 * next item from the shared news rows under their lock, builds the text with BuildNewsFlashText
 * and starts it, or runs Reminder when no item is waiting. Start must follow any change to m_Text,
 * because it measures the width that decides when scrolling ends.
 */
#include "screens/frame/news_flash.h"

#include "data/lookup.h"
#include "data/user_data.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "screens/frame/call_state.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "ui/screen_manager.h"

#include <algorithm>

// Compared with GetTime through an unsigned subtraction, so the reminder period is still measured
// correctly when the clock wraps.
uint32_t g_LastReminderTime = 0;

namespace {

constexpr int kSpacing = 2;

std::string Team(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// Only the second of the two names from GetPlayerName is shown on the ticker.
std::string Player(const std::string& id)
{
    std::string first, second;
    GetPlayerName(StringToInt(id), first, second);
    return second;
}

// TIME is divided by 60 with integer division, so "185" reads "3min".
std::string Minute(const std::string& time)
{
    return IntToString(StringToInt(time) / 60) + "min";
}

// PEN1:PEN2, the shoot-out score, takes the place of the match score. With SIDE "H" only the home
// name is in {O}; otherwise {O} starts at the away name.
std::string ShootOutText(const CNewsFlashRecord& item, const char* outcome)
{
    const std::string home = Team(item.TEAM), away = Team(item.TEAM2), player = Player(item.PLAYER);
    if (item.SIDE == "H")
        return "{W}Penalty Shootout - {O}" + home + "{W} " + item.PEN1 + ":" + item.PEN2 + " " + away + "{O} - " +
               player + " - " + outcome;
    return "{W}Penalty Shootout - " + home + " " + item.PEN1 + ":" + item.PEN2 + "{O} " + away + " - " + player +
           " - " + outcome;
}

std::string GoalText(const CNewsFlashRecord& item)
{
    std::string side = item.SIDE, kind;
    // An own goal counts for the other side, so SIDE "H" becomes "A" (and "A" becomes "H"), and
    // the scoring club's name is the one marked {O}. For any goal type other than "O" or "P", kind
    // stays empty.
    if (item.GOALTYPE == "O") {
        kind = "og";
        side = side == "H" ? "A" : "H";
    } else if (item.GOALTYPE == "P") {
        kind = "pen";
    }
    const std::string home = Team(item.TEAM), away = Team(item.TEAM2), player = Player(item.PLAYER);
    // With GOALTYPE "P" and TIME "600" the tail is "{W} (pen 10min)".
    const std::string tail = "{W} (" + kind + " " + Minute(item.TIME) + ")";
    if (side == "H")
        return "{O}" + home + "{W} " + item.SCORE1 + ":" + item.SCORE2 + " " + away + "{O} - " + player + tail;
    return "{W}" + home + " " + item.SCORE1 + ":" + item.SCORE2 + "{O} " + away + " - " + player + tail;
}

// Only the carded player's club is named; the score is left out.
std::string SentOffText(const CNewsFlashRecord& item, const char* reason)
{
    return "{O}" + Player(item.PLAYER) + "{W} sent off - {O}" + Team(item.TEAM) + "{W} - " + reason + " (" +
           Minute(item.TIME) + ")";
}

} // namespace

bool BuildNewsFlashText(const CNewsFlashRecord& item, std::string& text)
{
    if (item.TYPE == "TEXT") {
        // A TEXT item with an Origin is a page. It shows nothing here, and Update passes it on to
        // the frame instead.
        if (!item.Origin.empty()) return false;
        text = item.MSG;
    } else if (item.TYPE == "GOAL") {
        // A GOAL that carries a shoot-out score (PEN1 set) is a shoot-out kick, not a match goal.
        text = item.PEN1.empty() ? GoalText(item) : ShootOutText(item, "scored");
    } else if (item.TYPE == "MISSPENALTY") {
        // A penalty missed in open play, with no shoot-out score, is not announced.
        if (item.PEN1.empty()) return false;
        text = ShootOutText(item, "missed");
    } else if (item.TYPE == "CARD") {
        // Only a straight red ("R") or a second yellow ("YY") gives text; any other card, such as
        // a single booking, shows nothing.
        if (item.CARDTYPE == "R")
            text = SentOffText(item, "serious foul play");
        else if (item.CARDTYPE == "YY")
            text = SentOffText(item, "second yellow card");
        else
            return false;
    } else {
        return false;
    }
    return true;
}

// The ticker starts out showing "Welcome", entering from the right edge at m_X + m_Width, which is
// 800.
CNewsFlash::CNewsFlash() : CScreenObject("NewsFlash"), m_Font(GetFont("mbRoman14"))
{
    m_X = 0;
    m_Y = 560;
    m_Width = 800;
    m_Height = 30;
    m_TextPosition = m_X + m_Width;
    int height = 0;
    m_Font->MeasureText(&m_TextWidth, &height, m_Text.c_str(), kSpacing, 0);
    // The sound is loaded only when g_Model is not 2, and Start applies the same test before
    // playing it.
    if (g_Model != 2) m_Sound = LoadSound("sounds\\News.wav", false);
}

void CNewsFlash::Start(bool withSound)
{
    m_TextPosition = m_X + m_Width;
    int height = 0;
    m_Font->MeasureText(&m_TextWidth, &height, m_Text.c_str(), kSpacing, 0);
    m_Showing = true;
    if (withSound && g_Model != 2) PlaySound(m_Sound, false, 100, 0);
}

void CNewsFlash::Update()
{
    CScreenObject::Update();
    if (m_Showing) {
        // Moves two units for each frame tick, so a frame that took 3 ticks moves the text 6 to
        // the left.
        m_TextPosition -= 2 * GetFrameTicks();
        Redraw();
        // The text has left once its right end is past m_X. For example, position -300 with width
        // 250 gives -50, which is below 0. The next call then takes a new item.
        if (m_TextPosition + m_TextWidth < m_X) m_Showing = false;
        return;
    }

    // The item is copied out and the lock let go before anything is built or sent, so that
    // the network thread never waits on what the frame does with a call word.
    CNewsFlashData& news = GetUserData()->NewsFlash;
    news.Lock();
    const bool any = !news.Rows.empty();
    CNewsFlashRecord item;
    if (any) {
        item = news.Rows.front();
        news.Rows.pop_front();
    }
    news.Unlock();
    if (!any) {
        Reminder();
        return;
    }
    std::string text;
    const bool hasText = BuildNewsFlashText(item, text);
    // A page goes to the frame as a TELEPAGING event, with the sender put in front of the message.
    if (item.TYPE == "TEXT" && !item.Origin.empty()) SendEvent("TELEPAGING", item.FROM + item.MSG);
    // An item with nothing to say (a booking, a page) leaves the strip empty: running the last
    // text again would announce an old goal, or "Welcome", in the middle of a match.
    if (!hasText) return;
    m_Text = text;
    Start(true);
}

void CNewsFlash::Reminder()
{
    // A reminder is due only when g_TeamSubmitted contains a '0'. Otherwise neither the reminder
    // nor the next-match request runs.
    if (g_TeamSubmitted.find('0') == std::string::npos) return;
    const uint32_t now = GetTime();
    const int64_t serverTime = g_ServerTime, alertTime = g_NextMatchAlertTime;
    // The unsigned difference is read as signed, so it still gives the elapsed time across a wrap
    // of GetTime. With g_LastReminderTime at 0, the first reminder waits until GetTime exceeds
    // 1800000.
    if (serverTime > alertTime && static_cast<int32_t>(now - g_LastReminderTime) > int32_t(kReminderPeriodMs)) {
        m_Text = kReminder;
        // The reminder plays no sound.
        Start(false);
        g_LastReminderTime = now;
    }
    // The same number of milliseconds is added to server seconds here; kept as it is.
    if (serverTime > alertTime + int64_t(kReminderPeriodMs)) {
        SendEvent("GetNextMatch", "Go");
        // Pushing the alert time to serverTime + 60 means the next request waits until server time
        // passes the new alert time plus the period.
        g_NextMatchAlertTime = ClampToInt(serverTime + 60);
    }
}

void CNewsFlash::Draw()
{
    if (m_Visible && m_Showing) {
        int cx, cy, cw, ch;
        GetClipRect(&cx, &cy, &cw, &ch);
        // The strip less 2 pixels on the right, within what is being drawn now: text drawn
        // outside the redrawn area would pile up on the picture.
        const int left = std::max(cx, m_X), top = std::max(cy, m_Y);
        const int right = std::min(cx + cw, m_X + m_Width - 2), bottom = std::min(cy + ch, m_Y + m_Height);
        // When the strip does not overlap the current clip, nothing of the text is drawn, but the
        // children are still drawn.
        if (right > left && bottom > top) {
            SetClipRect(left, top, right - left, bottom - top);
            m_Font->DrawText(m_TextPosition, m_Y, m_Text.c_str(), CColour(0xFFFFFFFFu), kSpacing, 0, false, 0);
            // The previous clip is restored so that later drawing is not confined to the strip.
            SetClipRect(cx, cy, cw, ch);
        }
    }
    CScreenObject::Draw();
}
