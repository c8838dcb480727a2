// The server clock in the frame's header: one TIME record a frame, moved on locally between
// records, and the clock text.
#include "screens/frame/common_screen.h"

#include "data/offline_copies.h"
#include "data/user_data.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/frame/frame_globals.h"
#include "screens/shared/date_text.h"
#include "ui/screen_manager.h"

#include <cstdio>

std::string CCommonScreen::ClockText(int serverTime)
{
    if (serverTime < 0) return "";
    const std::time_t seconds = serverTime;
    std::tm local {};
    if (localtime_r(&seconds, &local) == nullptr) return "";
    return CCommonScreen::FormatClock(local);
}

std::string CCommonScreen::FormatClock(const std::tm& local)
{
    char text[96];
    const int day = local.tm_mday;
    const char* dayName = local.tm_wday >= 0 && local.tm_wday < 7 ? g_DayNames[local.tm_wday] : "";
    const char* month = local.tm_mon >= 0 && local.tm_mon < 12 ? g_MonthNames[local.tm_mon] : "";
    // Years are written 20yy: the years since 1900, modulo 100, after 2000.
    const int year = 2000 + ((local.tm_year % 100) + 100) % 100;
    std::snprintf(text, sizeof text, "%02d:%02d  %s %d%s %s %d", local.tm_hour, local.tm_min, dayName, day,
                  DaySuffix(day), month, year);
    return text;
}

void CCommonScreen::SendClockText()
{
    SendEvent("TIME", ClockText(g_ServerTime).substr(0, 5));
}

void CCommonScreen::ClockStep()
{
    CTimeData& times = GetUserData()->Time;
    times.Lock();
    const bool waiting = !times.Rows.empty();
    times.Unlock();
    if (waiting) {
        std::string value;
        bool taken = false;
        times.Lock();
        if (!times.Rows.empty()) {
            value = times.Rows.front().TIME;
            times.Rows.pop_front();
            taken = true;
        }
        times.Unlock();
        if (taken) {
            g_ServerTime = StringToInt(value);
            g_TimeReply = g_ServerTime;
            m_LastClockAdvance = GetTime();
            SendClockText();
            return;
        }
    }
    if (g_ServerTime > 0) AdvanceClock(10);
}

void CCommonScreen::AdvanceClock(unsigned threshold)
{
    const uint32_t now = GetTime();
    const uint32_t elapsed = (now - m_LastClockAdvance) / 1000;
    if (elapsed <= threshold) return;
    // The server may have sent any time at all; the clock stops at the last second an int holds.
    g_ServerTime = ClampToInt(static_cast<long long>(g_ServerTime) + elapsed);
    m_LastClockAdvance = now;
    SendClockText();
}

// ("TimeChangeScreen", any): a screen was entered; catch up after a long pause. Online a time
// not yet known is left for the first TIME record.
// ("TIME", hh:mm): the header's clock text.
bool CCommonScreen::HandleClockEvent(const std::string& target, const std::string& message)
{
    if (target == "TimeChangeScreen") {
        if (g_OfflineMode || g_ServerTime != -1) AdvanceClock(30);
        return true;
    }
    if (target == "TIME") {
        if (g_OfflineMode) SendEvent("TheTimeIs", "ChangeText=WORKING OFFLINE");
        else SendEvent("TheTimeIs", "ChangeText=SERVER TIME " + message);
        return true;
    }
    return false;
}
