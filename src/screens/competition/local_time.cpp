/*
 * Supplies the current time from a replaceable clock, converts between seconds and local
 * broken-down time, and turns times into short date, clock and week-range texts.
 */
#include "screens/competition/local_time.h"

#include "screens/shared/date_text.h"

#include <cstdio>
#include <utility>

namespace {
std::function<time_t()>& TimeSource()
{
    // Empty until SetCurrentTimeSource is given a function, so CurrentTime falls back to
    // std::time.
    static std::function<time_t()> source;
    return source;
}
} // namespace

time_t CurrentTime()
{
    const std::function<time_t()>& source = TimeSource();
    return source ? source() : std::time(nullptr);
}

void SetCurrentTimeSource(std::function<time_t()> source)
{
    TimeSource() = std::move(source);
}

std::tm LocalTime(time_t t)
{
    std::tm tm {};
    // A failed conversion gives a zeroed tm rather than a part-filled one.
    if (localtime_r(&t, &tm) == nullptr) tm = std::tm {};
    return tm;
}

time_t MakeLocalTime(std::tm tm)
{
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

time_t LocalMidnight(time_t t)
{
    std::tm tm = LocalTime(t);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return MakeLocalTime(tm);
}

std::string ShortDateText(time_t t)
{
    const std::tm tm = LocalTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    return text;
}

std::string ClockText(time_t t)
{
    const std::tm tm = LocalTime(t);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return text;
}

std::string FormatWeekRange(std::tm& firstDay, bool longForm)
{
    std::string text = std::to_string(firstDay.tm_mday) + DaySuffix(firstDay.tm_mday) + " - ";
    // Adding six days and letting mktime normalise moves 28 February 2003 to 6 March, so the month
    // and year printed are the last day's.
    firstDay.tm_mday += 6;
    firstDay.tm_isdst = -1;
    std::mktime(&firstDay);
    text += std::to_string(firstDay.tm_mday) + DaySuffix(firstDay.tm_mday);
    if (longForm && firstDay.tm_mon >= 0 && firstDay.tm_mon < 12)
        text += std::string(" ") + g_MonthNames[firstDay.tm_mon] + " " + std::to_string(firstDay.tm_year + 1900);
    return text;
}
