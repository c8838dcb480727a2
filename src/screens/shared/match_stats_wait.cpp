/*
 * Copies the MATCHSTATS record out of the store under its lock once it arrives, formats one
 * statistic, and looks up club names.
 */
#include "screens/shared/match_stats_wait.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"

bool WaitForMatchStats(CMatchStatsRecord& record, const std::string& id)
{
    CMatchStatsData& stats = GetUserData()->MatchStats;
    const bool arrived = WaitForArrival("MATCHSTATS", [&] {
        CRecordLock hold(stats);
        // False keeps waiting: nothing has arrived yet, or an id was given and the record is for
        // another match.
        if (!stats.Arrived || (!id.empty() && stats.Record.ID != id)) return false;
        record = stats.Record;
        return true;
    });
    if (!arrived) record = CMatchStatsRecord();
    return arrived;
}

std::string StatisticText(const CMatchStatsSide& side, int i)
{
    if (i < 0 || i >= 11) return std::string();
    // A missing percentage shows nothing, not a lone "%".
    if (side.Stats[i].empty()) return std::string();
    return side.Stats[i] + (i == 5 || i == 6 ? "%" : "");
}

std::string ClubNameOf(const std::string& teamId)
{
    // An empty ID gives one blank, not an empty text.
    if (teamId.empty()) return " ";
    std::string name;
    GetTeamName(StringToInt(teamId), name);
    return name;
}
