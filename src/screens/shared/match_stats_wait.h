#pragma once
// What the statistics screen and the frame's statistics and ratings pop-ups share: the bounded
// wait for a MATCHSTATS reply, one bound for all the waits of one fill, and a statistic's text.
#include "data/fill_wait.h"
#include "data/rows.h"

#include <functional>
#include <string>

// The eleven statistic labels, row by row.
extern const char* const g_MatchStatNames[11];

// The waits of one fill share one bound: once one has run out, the later ones only look, so a
// lost reply never holds the window for more than one wait limit.
class CFillWaits : public CFillWait {
public:
    bool Wait(const std::function<bool()>& arrived) { return For(arrived); }
};

// Waits until the store's statistics have arrived (for the match id when it is not empty; a
// record of another match stays in the store and the wait goes on) and copies the record out;
// the arrival flag stays set. An empty record, and false, when the wait runs out.
bool WaitForMatchStats(CFillWaits& waits, CMatchStatsRecord& record, const std::string& id = "");

// Statistic i (0 to 10) of a side as shown: rows 5 and 6 are percentages.
std::string StatisticText(const CMatchStatsSide& side, int i);

// A club's full name from the lookup table; a blank for a record that never came.
std::string ClubNameOf(const std::string& teamId);
