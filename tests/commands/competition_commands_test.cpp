/*
 * Checks how competition replies fill the store. Tabular replies (an opening line, a header of
 * column names, rows, then ".") append one record per row, single-line replies append one record
 * each, and GAMEINFO and FIXTURESLOT replace one record and raise its Arrived flag. Each record
 * type has a Fields overload that flattens it to strings in a fixed order, so expectations are
 * written as string lists, and With fills chosen positions of an otherwise empty list.
 */
#include "support/line_feed.h"

#include <functional>

using StoreFeed = LineFeed;

namespace {

// The order here fixes the indices used with With below: 1 is DIVISION, 4 and 5 the teams, 14 and
// 15 the scores.
Strings Fields(const CResultsRecord& r)
{
    return {r.ID,         r.DIVISION,   r.ROUND,      r.TIME,       r.TEAM1,  r.TEAM2, r.STATUS,
            r.WINNER,     r.SCORERS1,   r.SCORERS2,   r.SCORETIME1, r.SCORETIME2,
            r.SCORETYPE1, r.SCORETYPE2, r.SCORE1,     r.SCORE2,     r.PEN1,   r.PEN2,  r.AGG1,
            r.AGG2};
}
Strings Fields(const CFixturesRecord& r)
{
    return {r.ID, r.DIVISION, r.ROUND, r.TIME, r.TEAM1, r.TEAM2, r.STATUS, r.MSG};
}
// ID sits at index 11, DIVISION at 12 and ID2 at 15, which the league table case relies on.
Strings Fields(const CTablesRecord& r)
{
    return {r.PLAYED, r.POS,   r.WON,      r.DRAW,  r.LOST, r.FOR,  r.AGAINST,
            r.POINTS, r.FORM,  r.HFORM,    r.AFORM, r.ID,   r.DIVISION, r.ROUND,
            r.TIME,   r.ID2,   r.PPOS,     r.GROUP, r.LEAGUESTATUS};
}
Strings Fields(const CTimeRecord& r) { return {r.TIME}; }
Strings Fields(const CDisciplineEntry& r) { return {r.DIVISION, r.BEST, r.WORST}; }
Strings Fields(const CTournamentRecord& r)
{
    return {r.ID,     r.NAME,        r.NROUNDS,     r.ROUNDS,      r.NTEAMS,
            r.NLEAGUES, r.ROUND_NAMES, r.ROUND_TIMES, r.ROUND_TIMES2};
}
Strings Fields(const CGameInfoRecord& r)
{
    return {r.NSEASONS, r.SEASON_TIMES, r.PRE_SEASON_TIMES, r.CLOSE_SEASON_TIMES, r.LEVEL, r.SPEED};
}
Strings Fields(const CFixtureSlotRecord& r) { return {r.TIME, r.VENUE, r.TEAM, r.FIXTUREID}; }

// Drains the member's rows through the fixture's Take and flattens each one.
template <class Data>
std::vector<Strings> TakeFields(Data& member)
{
    std::vector<Strings> out;
    for (const auto& row : StoreFeed::Take(member)) out.push_back(Fields(row));
    return out;
}

Strings With(Strings fields, std::initializer_list<std::pair<size_t, std::string>> values)
{
    // Uses at(), so an index past the list's size throws std::out_of_range instead of writing out
    // of bounds.
    for (const auto& [at, value] : values) fields.at(at) = value;
    return fields;
}

} // namespace

TEST_F(StoreFeed, TabularRepliesAppendOneRecordPerRowWithTheOpeningLinesFields)
{
    struct Case {
        const char* what;
        Strings lines;
        std::function<std::vector<Strings>(CUserData*)> take;
        std::vector<Strings> expected;
    };
    // In results, the opening DIVISION=D1 overrides the row's D9, and the third row's empty score
    // cells stay empty. In fixtures, the header maps columns in any order and DIVISION comes only
    // from the opening line. In the league table, the row's ID 44 is copied into ID2 as well; the
    // second row's empty cells leave both IDs empty while DIVISION still comes from the opening
    // line.
    const std::vector<Case> cases = {
        {"results: three rows in order, the opening DIVISION wins over a row cell",
         {"RESULTS|DIVISION=D1", "ID|DIVISION|TEAM1|TEAM2|SCORE1|SCORE2", "1|D9|10|11|2|0",
          "2|D9|12|13|1|1", "3||14|15||", "."},
         [](CUserData* s) { return TakeFields(s->Results); },
         {With(Strings(20), {{0, "1"}, {1, "D1"}, {4, "10"}, {5, "11"}, {14, "2"}, {15, "0"}}),
          With(Strings(20), {{0, "2"}, {1, "D1"}, {4, "12"}, {5, "13"}, {14, "1"}, {15, "1"}}),
          With(Strings(20), {{0, "3"}, {1, "D1"}, {4, "14"}, {5, "15"}})}},
        {"results: every column",
         {"RESULTS",
          "ID|DIVISION|ROUND|TIME|TEAM1|TEAM2|STATUS|WINNER|SCORERS1|SCORERS2|SCORETIME1|"
          "SCORETIME2|SCORETYPE1|SCORETYPE2|SCORE1|SCORE2|PEN1|PEN2|AGG1|AGG2",
          "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t", "."},
         [](CUserData* s) { return TakeFields(s->Results); },
         {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
           "r", "s", "t"}}},
        {"fixtures",
         {"FIXTURES|DIVISION=EN", "ID|TEAM1|TEAM2|ROUND|TIME|MSG|STATUS", "8|1|2|3|900|Replay|P",
          "."},
         [](CUserData* s) { return TakeFields(s->Fixtures); },
         {{"8", "EN", "3", "900", "1", "2", "P", "Replay"}}},
        {"league table: both IDs, and none when the row has none",
         {"LEAGUETABLE|DIVISION=D2",
          "PLAYED|POS|WON|DRAW|LOST|FOR|AGAINST|POINTS|FORM|HFORM|AFORM|ID|ROUND|TIME|PPOS|"
          "GROUP|LEAGUESTATUS",
          "10|1|7|2|1|20|8|23|WWDLW|WW|DL|44|5|77|2|A|P", "10|2|6|2|2|15|9|20|||||||||", "."},
         [](CUserData* s) { return TakeFields(s->Tables); },
         {{"10", "1", "7", "2", "1", "20", "8", "23", "WWDLW", "WW", "DL", "44", "D2", "5", "77",
           "44", "2", "A", "P"},
          With(Strings(19), {{0, "10"}, {1, "2"}, {2, "6"}, {3, "2"}, {4, "2"}, {5, "15"},
                             {6, "9"}, {7, "20"}, {12, "D2"}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called once before feeding to discard rows left by earlier tests or cases, so only this
        // case's rows are compared.
        c.take(store);
        Feed(c.lines);
        EXPECT_EQ(c.take(store), c.expected);
    }
}

TEST_F(StoreFeed, LineRepliesAppendInArrivalOrderWithoutMerging)
{
    Take(store->Time);
    Take(store->Disp);
    Take(store->Tournament);
    // A line without keys still appends a record of empty fields, and a second TOURNAMENT with the
    // same ID is appended, not merged.
    Feed({"TIME|TIME=1000", "TIME", "TIME|TIME=1060",
          "DISCIPLINE|DIVISION=D1|BEST=4 5|WORST=6", "DISCIPLINE|WORST=7",
          "TOURNAMENT|ID=EN|NAME=FA CUP|NROUNDS=6|ROUNDS=1 2|NTEAMS=64|NLEAGUES=0|"
          "ROUND_NAMES=R1 R2|ROUND_TIMES=1 2|ROUND_TIMES2=3 4",
          "TOURNAMENT|ID=EN"});
    EXPECT_EQ(TakeFields(store->Time), (std::vector<Strings>{{"1000"}, {""}, {"1060"}}));
    EXPECT_EQ(TakeFields(store->Disp),
              (std::vector<Strings>{{"D1", "4 5", "6"}, {"", "", "7"}}));
    EXPECT_EQ(TakeFields(store->Tournament),
              (std::vector<Strings>{
                  {"EN", "FA CUP", "6", "1 2", "64", "0", "R1 R2", "1 2", "3 4"},
                  With(Strings(9), {{0, "EN"}})}));
}

TEST_F(StoreFeed, CalendarAndFixtureSlotReplaceTheirRecordAndArrive)
{
    struct Case {
        const char* what;
        Strings lines;
        bool gameInfo;
        Strings expected;
    };
    // The cases run in sequence on the same members, so the second calendar shows a replacement:
    // after LEVEL=5 alone, every member the line lacks is empty again.
    const std::vector<Case> cases = {
        {"calendar", {"GAMEINFO|NSEASONS=3|SEASON_TIMES=1 2|PRE_SEASON_TIMES=0|"
                      "CLOSE_SEASON_TIMES=9|LEVEL=2|SPEED=4"},
         true, {"3", "1 2", "0", "9", "2", "4"}},
        {"a second calendar replaces every member",
         {"GAMEINFO|NSEASONS=3|SEASON_TIMES=1 2|LEVEL=2|SPEED=4", "GAMEINFO|LEVEL=5"},
         true, {"", "", "", "", "5", ""}},
        {"fixture slot", {"FIXTURESLOT|FIXTUREID=91|TIME=5000|VENUE=H|TEAM=12"},
         false, {"5000", "H", "12", "91"}},
        {"fixture slot without fields", {"FIXTURESLOT"}, false, Strings(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Feed(c.lines);
        if (c.gameInfo) {
            auto [arrived, record] = TakeArrival(store->GameInfo);
            EXPECT_TRUE(arrived);
            EXPECT_EQ(Fields(record), c.expected);
        } else {
            auto [arrived, record] = TakeArrival(store->FixtureSlot);
            EXPECT_TRUE(arrived);
            EXPECT_EQ(Fields(record), c.expected);
        }
    }
}
