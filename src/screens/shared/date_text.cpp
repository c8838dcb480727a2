/*
 * Zero-indexed English day and month names, and an ordinal suffix for a day of the month.
 */
#include "screens/shared/date_text.h"

const char* const g_DayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const g_MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

const char* DaySuffix(int day)
{
    // 11, 12 and 13 fall to "th", as does any value outside 1 to 31.
    switch (day) {
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    default: return "th";
    }
}
