/*
 * Stores three one-off replies in the shared user data. Previous meetings and match statistics are
 * each saved as one record with Arrived raised under its lock, while team-of-the-week rows are
 * appended. Match statistics read each per-side key twice, once with suffix "1" and once with "2".
 */
#include "commands/stats_commands.h"

#include "data/user_data.h"

#include <string>

namespace {

// The field names of the eleven per-side counters, in the order of CMatchStatsSide::Stats. Each is
// read with the side's digit appended, for example "SHOTSON1" and "SHOTSON2".
const char* const kStatisticKeys[11] = {"SHOTSON", "SHOTSOFF", "CORNERS", "FOULS", "OFFSIDES", "TACKLESWON",
                                        "TACKLESLOST", "YCARDS", "RCARDS", "SUBS", "SCORE"};

} // namespace

void CPrevMeetingsCommand::execute()
{
    const std::string team = getField("TEAM");
    const std::string matches = getField("MATCHES");
    CPrevMeetingsData& meetings = GetUserData()->PrevMeetings;
    CRecordLock hold(meetings);
    // Arrived is raised in the same locked step as the data, so no reader sees the flag without
    // the fields.
    meetings.Arrived = true;
    meetings.Matches = matches;
    meetings.Team = team;
}

void CTOWCommand::execute()
{
    CTowEntry entry;
    entry.DIVISION = getField("DIVISION");
    entry.PLAYERS = getField("PLAYERS");
    entry.TEAMS = getField("TEAMS");
    CTOWData& tow = GetUserData()->TOW;
    CRecordLock hold(tow);
    tow.Rows.push_back(entry);
}

void CMatchStatsCommand::execute()
{
    CMatchStatsRecord record;
    record.ID = getField("ID");
    record.ATTENDANCE = getField("ATTENDANCE");
    record.MOM = getField("MOM");
    record.BALANCE = getField("BALANCE");
    record.WINNER = getField("WINNER");
    for (int n = 1; n <= 2; ++n) {
        CMatchStatsSide& side = n == 1 ? record.Side1 : record.Side2;
        const std::string suffix = std::to_string(n);
        side.TEAM = getField("TEAM" + suffix);
        side.SCORE = getField("SCORE" + suffix);
        for (int i = 0; i < 11; ++i) side.Stats[i] = getField(kStatisticKeys[i] + suffix);
        side.MANAGERPOINTS = getField("MANAGERPOINTS" + suffix);
        side.PLAYERS = getField("PLAYERS" + suffix);
        side.PFORM = getField("PFORM" + suffix);
        side.PGOALS = getField("PGOALS" + suffix);
        side.PCARDS = getField("PCARDS" + suffix);
        // PFORM2 reads the same key as PFORM.
        side.PFORM2 = getField("PFORM" + suffix);
        side.PINJ = getField("PINJ" + suffix);
    }

    CMatchStatsData& stats = GetUserData()->MatchStats;
    CRecordLock hold(stats);
    stats.Arrived = true;
    stats.Record = record;
}
