#pragma once
// Local dates of the competition and information screens. Every conversion works on a tm of
// the caller's own (localtime_r), never on the C library's shared buffer, so that one screen's
// broken-down time cannot change under another's.
#include <ctime>
#include <functional>
#include <string>

// Seconds since 1970 now: the system clock, or the clock a test put in its place.
time_t CurrentTime();
// Replaces the clock; an empty function brings back the system clock.
void SetCurrentTimeSource(std::function<time_t()> source);

// The local broken-down time of t (all fields zero if it cannot be converted).
std::tm LocalTime(time_t t);
// Back to seconds, normalising out-of-range fields; daylight saving is worked out anew
// (tm_isdst -1), so a day moved across a clock change keeps its hour.
time_t MakeLocalTime(std::tm tm);
// Local midnight of the day that holds t.
time_t LocalMidnight(time_t t);

// "dd/mm/yy" and "hh:mm" of t in local time.
std::string ShortDateText(time_t t);
std::string ClockText(time_t t);

// "28th - 6th" for the week that starts on firstDay; the long form adds the last day's month
// name and four-digit year ("28th - 6th March 2003"). firstDay is left at the last day.
std::string FormatWeekRange(std::tm& firstDay, bool longForm);
