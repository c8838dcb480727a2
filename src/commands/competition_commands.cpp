/*
 * Handlers for competition lines: each execute copies named fields into a record and stores it in
 * the user data, through AppendRow for the lists and ReplaceRecord for game info and fixture
 * slots. Results, fixtures and league tables also override onWholeReply, which passes
 * CountWholeReply the name the reply is counted under; tables collect their divisions so that each
 * division is counted under its own name.
 */
#include "commands/competition_commands.h"

#include "commands/row_append.h"
#include "data/user_data.h"
#include "data/whole_replies.h"

void CResultsCommand::execute()
{
    CResultsRecord record;
    record.DIVISION = getField("DIVISION");
    record.ID = getField("ID");
    record.TIME = getField("TIME");
    record.ROUND = getField("ROUND");
    record.STATUS = getField("STATUS");
    record.WINNER = getField("WINNER");
    record.TEAM1 = getField("TEAM1");
    record.TEAM2 = getField("TEAM2");
    record.SCORERS1 = getField("SCORERS1");
    record.SCORERS2 = getField("SCORERS2");
    record.SCORETIME1 = getField("SCORETIME1");
    record.SCORETIME2 = getField("SCORETIME2");
    record.SCORETYPE1 = getField("SCORETYPE1");
    record.SCORETYPE2 = getField("SCORETYPE2");
    record.SCORE1 = getField("SCORE1");
    record.SCORE2 = getField("SCORE2");
    record.PEN1 = getField("PEN1");
    record.PEN2 = getField("PEN2");
    record.AGG1 = getField("AGG1");
    record.AGG2 = getField("AGG2");
    AppendRow(GetUserData()->Results, record);
}

void CResultsCommand::onWholeReply()
{
    // Counted under RESULTS, the same word this command is registered under in
    // CFEClient::registerCommands.
    CountWholeReply("RESULTS");
}

void CFixturesCommand::execute()
{
    CFixturesRecord record;
    record.ID = getField("ID");
    record.DIVISION = getField("DIVISION");
    record.TEAM1 = getField("TEAM1");
    record.TEAM2 = getField("TEAM2");
    record.ROUND = getField("ROUND");
    record.TIME = getField("TIME");
    record.MSG = getField("MSG");
    record.STATUS = getField("STATUS");
    AppendRow(GetUserData()->Fixtures, record);
}

void CFixturesCommand::onWholeReply()
{
    CountWholeReply("FIXTURES");
}

void CTimeCommand::execute()
{
    CTimeRecord record;
    record.TIME = getField("TIME");
    AppendRow(GetUserData()->Time, record);
}

void CTablesCommand::execute()
{
    CTablesRecord record;
    record.PLAYED = getField("PLAYED");
    record.WON = getField("WON");
    record.POS = getField("POS");
    record.DRAW = getField("DRAW");
    record.LOST = getField("LOST");
    record.FOR = getField("FOR");
    record.AGAINST = getField("AGAINST");
    record.POINTS = getField("POINTS");
    record.FORM = getField("FORM");
    record.HFORM = getField("HFORM");
    record.AFORM = getField("AFORM");
    record.DIVISION = getField("DIVISION");
    record.ROUND = getField("ROUND");
    record.ID = getField("ID");
    record.ID2 = getField("ID");
    record.TIME = getField("TIME");
    record.PPOS = getField("PPOS");
    record.GROUP = getField("GROUP");
    record.LEAGUESTATUS = getField("LEAGUESTATUS");
    AppendRow(GetUserData()->Tables, record);
    // Noted after the row is stored; onWholeReply later counts one reply per distinct division. An
    // empty DIVISION field is inserted too, which gives the name "LEAGUETABLE " with nothing after
    // the space.
    m_Divisions.insert(record.DIVISION);
}

void CTablesCommand::onWholeReply()
{
    // An empty reply names its division only on its opening line, if at all.
    const std::string opening = getField("DIVISION");
    // Skipped when empty, so an opening line without a division adds no unnamed entry here.
    if (!opening.empty()) m_Divisions.insert(opening);
    // Example: rows naming divisions 1, 1 and 2 leave the set {1, 2}, so CountWholeReply runs
    // twice, with "LEAGUETABLE 1" and then "LEAGUETABLE 2", in the set's sorted order.
    for (const std::string& division : m_Divisions) CountWholeReply("LEAGUETABLE " + division);
}

void CDispCommand::execute()
{
    CDisciplineEntry entry;
    entry.DIVISION = getField("DIVISION");
    entry.BEST = getField("BEST");
    entry.WORST = getField("WORST");
    AppendRow(GetUserData()->Disp, entry);
}

void CTournamentCommand::execute()
{
    CTournamentRecord record;
    record.ID = getField("ID");
    record.NAME = getField("NAME");
    record.NROUNDS = getField("NROUNDS");
    record.ROUNDS = getField("ROUNDS");
    record.NTEAMS = getField("NTEAMS");
    record.NLEAGUES = getField("NLEAGUES");
    record.ROUND_NAMES = getField("ROUND_NAMES");
    record.ROUND_TIMES = getField("ROUND_TIMES");
    record.ROUND_TIMES2 = getField("ROUND_TIMES2");
    AppendRow(GetUserData()->Tournament, record);
}

void CGameInfoCommand::execute()
{
    CGameInfoRecord record;
    record.NSEASONS = getField("NSEASONS");
    record.SEASON_TIMES = getField("SEASON_TIMES");
    record.PRE_SEASON_TIMES = getField("PRE_SEASON_TIMES");
    record.CLOSE_SEASON_TIMES = getField("CLOSE_SEASON_TIMES");
    record.LEVEL = getField("LEVEL");
    record.SPEED = getField("SPEED");
    // Unlike the list handlers above, this one and FixtureSlot hand their record to ReplaceRecord
    // instead of AppendRow.
    ReplaceRecord(GetUserData()->GameInfo, record);
}

void CFixtureSlotCommand::execute()
{
    CFixtureSlotRecord record;
    record.FIXTUREID = getField("FIXTUREID");
    record.TIME = getField("TIME");
    record.VENUE = getField("VENUE");
    record.TEAM = getField("TEAM");
    ReplaceRecord(GetUserData()->FixtureSlot, record);
}
