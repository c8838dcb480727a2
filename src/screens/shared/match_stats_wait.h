#pragma once
// What the statistics screen and the frame's statistics and ratings pop-ups share: the bounded
// wait for a MATCHSTATS reply and a statistic's text.
#include "data/rows.h"

#include <string>

// The eleven statistic labels, row by row.
extern const char* const g_MatchStatNames[11];

// Waits until the store's statistics have arrived (for the match id when it is not empty; a
// record of another match stays in the store and the wait goes on) and copies the record out;
// the arrival flag stays set. An empty record, and false, when the wait runs out.
bool WaitForMatchStats(CMatchStatsRecord& record, const std::string& id = "");

// Statistic i (0 to 10) of a side as shown: rows 5 and 6 are percentages.
std::string StatisticText(const CMatchStatsSide& side, int i);

// A club's full name from the lookup table; a blank for a record that never came.
std::string ClubNameOf(const std::string& teamId);
