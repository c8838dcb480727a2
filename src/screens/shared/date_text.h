#pragma once
// Names and day suffixes that every screen's date texts share.

extern const char* const g_DayNames[7];    // 0 = Sunday: "Sun" .. "Sat"
extern const char* const g_MonthNames[12]; // 0 = January: "January" .. "December"

// "st" for 1, 21 and 31; "nd" for 2 and 22; "rd" for 3 and 23; "th" for every other value.
const char* DaySuffix(int day);
