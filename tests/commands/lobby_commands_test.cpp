/*
 * Checks the lobby replies. Single-record members (manager info, layers, calendars, divisions,
 * join result, manager history, redirect) keep the latest line and raise Arrived; club search
 * results and message-of-the-day lines accumulate; and the client-movement words set their own
 * flags. Each case feeds its lines and reads back through a Take callback that returns the Arrived
 * flag together with the record flattened to strings, so one case table covers many record types.
 */
#include "support/line_feed.h"

#include <functional>

using StoreFeed = LineFeed;

namespace {

Strings Fields(const CMetaManagerInfoRecord& r)
{
    return {r.ID, r.NAME, r.STAT, r.CLID, r.WDNM, r.WDST, r.CLPR, r.EXDT};
}
Strings Fields(const CMetaAvailableLayersRecord& r) { return {r.PYRA, r.PYRN}; }
Strings Fields(const CMetaAvailableCalendarsRecord& r) { return {r.CAL, r.CAN}; }
Strings Fields(const CMetaJoinClubResultRecord& r) { return {r.RSLT, r.CLID, r.WDID}; }
// Division and Position are built from two keys each and sit at indices 5 and 6.
Strings Fields(const CMetaClubSearchResultRecord& r)
{
    return {r.CLID, r.WDID, r.WDNO, r.WDNM, r.PYRA, r.Division, r.Position, r.CAL, r.POP, r.BUDG};
}
Strings Fields(const CMetaManagerHistoryRecord& r)
{
    return {r.ID,   r.PRCL, r.PRWD, r.DTCL, r.GMST, r.CUMP, r.HIMP, r.LOMP, r.BERT,
            r.WORT, r.HITR, r.PLMG, r.PLTW, r.D1MG, r.D1TW, r.D2MG, r.D2TW, r.D3MG,
            r.D3TW, r.CNMG, r.CNTW, r.ECTW, r.LCTW, r.CLTW, r.EUTW};
}

using Take = std::function<std::pair<bool, Strings>(CUserData*)>;

// Wraps a pointer to a CUserData member as a Take, so any member with a Fields overload that
// TakeArrival accepts can appear in the case table.
template <class Data>
Take Arrival(Data CUserData::*member)
{
    return [member](CUserData* store) {
        auto [arrived, record] = StoreFeed::TakeArrival(store->*member);
        return std::make_pair(arrived, Fields(record));
    };
}

// Read by hand: the flag is copied and then cleared under the lock so the next case starts unset,
// and Division comes back as a one-item list.
Take Divisions()
{
    return [](CUserData* store) {
        CMetaAvailableDivisionsData& d = store->MetaAvailableDivisions;
        CRecordLock hold(d);
        const bool arrived = d.Arrived;
        d.Arrived = false;
        return std::make_pair(arrived, Strings{d.Division});
    };
}

// Same pattern as Divisions, returning Pass, IP and Port in that order.
Take Redirect()
{
    return [](CUserData* store) {
        CMetaRedirectData& r = store->MetaRedirect;
        CRecordLock hold(r);
        const bool arrived = r.Arrived;
        r.Arrived = false;
        return std::make_pair(arrived, Strings{r.Pass, r.IP, r.Port});
    };
}

struct ArrivalCase {
    const char* what;
    Strings lines;
    Take take;
    Strings expected;
};

} // namespace

TEST_F(StoreFeed, LobbyArrivalMembersHoldTheLatestLineAndRaiseTheirFlag)
{
    // When STAT is exactly UNEM, WDST reads DOWN whatever the line says, even when the key is
    // absent; a lower-case "unem" keeps UP. A later line replaces the earlier one whole, so an MHI
    // key sent only before, such as EUTW, is empty afterwards. The command word and key names
    // match regardless of case, as the clgo line shows.
    const std::vector<ArrivalCase> cases = {
        {"manager info as received",
         {"MGIN|ID=7|NAME=Ann Lee|STAT=NORM|CLID=31|WDNM=Avalon|WDST=UP|CLPR=2|EXDT=99"},
         Arrival(&CUserData::MetaManagerInfo),
         {"7", "Ann Lee", "NORM", "31", "Avalon", "UP", "2", "99"}},
        {"an unemployed manager's world is down",
         {"MGIN|ID=7|STAT=UNEM|WDST=UP"},
         Arrival(&CUserData::MetaManagerInfo),
         {"7", "", "UNEM", "", "", "DOWN", "", ""}},
        {"unemployed with no world status still reads down",
         {"MGIN|STAT=UNEM"},
         Arrival(&CUserData::MetaManagerInfo),
         {"", "", "UNEM", "", "", "DOWN", "", ""}},
        {"the status word is compared exactly",
         {"MGIN|STAT=unem|WDST=UP"},
         Arrival(&CUserData::MetaManagerInfo),
         {"", "", "unem", "", "", "UP", "", ""}},
        {"manager info without fields", {"MGIN"}, Arrival(&CUserData::MetaManagerInfo),
         Strings(8)},
        {"two levels: the second wins",
         {"AL|PYRA=1|PYRN=Amateur", "AL|PYRA=2|PYRN=Pro"},
         Arrival(&CUserData::MetaAvailableLayers),
         {"2", "Pro"}},
        {"a level missing its name", {"AL|PYRA=3"}, Arrival(&CUserData::MetaAvailableLayers),
         {"3", ""}},
        {"calendar", {"AC|CAN=Weekends|CAL=W"}, Arrival(&CUserData::MetaAvailableCalendars),
         {"W", "Weekends"}},
        {"division", {"AD|DIV=D2"}, Divisions(), {"D2"}},
        {"division without DIV", {"AD"}, Divisions(), {""}},
        {"join result", {"JCR|RSLT=1|CLID=31|WDID=4"}, Arrival(&CUserData::MetaJoinClubResult),
         {"1", "31", "4"}},
        {"join refused, club missing", {"JCR|RSLT=0|WDID=4"},
         Arrival(&CUserData::MetaJoinClubResult),
         {"0", "", "4"}},
        {"manager history, every key",
         {"MHI|ID=1|PRCL=2|PRWD=3|DTCL=4|GMST=5|CUMP=6|HIMP=7|LOMP=8|BERT=9|WORT=10|HITR=11|"
          "PLMG=12|PLTW=13|D1MG=14|D1TW=15|D2MG=16|D2TW=17|D3MG=18|D3TW=19|CNMG=20|CNTW=21|"
          "ECTW=22|LCTW=23|CLTW=24|EUTW=25"},
         Arrival(&CUserData::MetaManagerHistory),
         {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
          "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25"}},
        {"manager history replaced whole: missing keys become empty",
         {"MHI|ID=1|EUTW=25", "MHI|ID=2|PRCL=9"},
         Arrival(&CUserData::MetaManagerHistory),
         {"2", "9", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
          "", "", "", ""}},
        {"redirect", {"CLGO|PASS=k3y|IP=10.0.0.5|PORT=4100"}, Redirect(),
         {"k3y", "10.0.0.5", "4100"}},
        {"redirect without fields still arrives", {"CLGO"}, Redirect(), {"", "", ""}},
        {"lower-case word and keys", {"clgo|pass=a|ip=b|port=c"}, Redirect(), {"a", "b", "c"}},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Feed(c.lines);
        const auto [arrived, fields] = c.take(store);
        // Every case expects the flag raised, including lines with no fields at all.
        EXPECT_TRUE(arrived);
        EXPECT_EQ(fields, c.expected);
    }
}

TEST_F(StoreFeed, ClubSearchResultsJoinLeagueAndPositionTextsAndAccumulate)
{
    struct Case {
        const char* what;
        std::string line;
        Strings expected;
    };
    // CSR puts LGID in front of DIV to form Division and LPOS in front of DPOS to form Position:
    // LGID=7 with DIV=3 gives "73", and LPOS=1 with DPOS=4 gives "14". A missing part simply drops
    // out.
    const std::vector<Case> cases = {
        {"division and position alone", "CSR|CLID=5|DIV=3|DPOS=12",
         {"5", "", "", "", "", "3", "12", "", "", ""}},
        {"league in front of the division", "CSR|LGID=7|DIV=3|LPOS=1|DPOS=4",
         {"", "", "", "", "", "73", "14", "", "", ""}},
        {"every field",
         "CSR|CLID=31|WDID=4|WDNO=2|WDNM=Avalon|PYRA=1|LGID=A|DIV=B|LPOS=C|DPOS=D|CAL=W|POP=88|"
         "BUDG=1000000",
         {"31", "4", "2", "Avalon", "1", "AB", "CD", "W", "88", "1000000"}},
        {"nothing at all", "CSR", Strings(10)},
    };
    // Drained first; each case then appends one row, and the rows are checked in feed order.
    Take(store->MetaClubSearchResult);
    for (const Case& c : cases) Feed({c.line});
    const auto rows = Take(store->MetaClubSearchResult);
    ASSERT_EQ(rows.size(), cases.size());
    auto row = rows.begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(*row++), c.expected);
    }

    // CSC raises MetaClubSearchEnd's flag, which the test clears again under the lock.
    Feed({"CSC"});
    CRecordLock hold(store->MetaClubSearchEnd);
    EXPECT_TRUE(store->MetaClubSearchEnd.Arrived);
    store->MetaClubSearchEnd.Arrived = false;
}

TEST_F(StoreFeed, MessageOfTheDayLinesQueueInArrivalOrder)
{
    Take(store->MetaMOTD);
    // A MOTD line without MSG queues an empty string instead of being skipped.
    Feed({"MOTD|MSG=Welcome back", "MOTD", "MOTD|MSG=Cup draw at 8"});
    EXPECT_EQ(Take(store->MetaMOTD), (std::list<std::string>{"Welcome back", "", "Cup draw at 8"}));
}

TEST_F(StoreFeed, ClientMovementFollowsEachWord)
{
    struct Expected {
        bool arrived;
        std::string reply, op, msg;
        bool goodDay, hello, bye;
    };
    struct Case {
        const char* what;
        Strings lines;
        Expected expected;
    };
    // ERR and ACK set Arrived, Reply and Op; an ACK without MSG keeps the message from an earlier
    // ERR. GDAY sets only GoodDay. HELLO and BYE each clear the other, so only the later word's
    // flag stays set. Lines starting with "@" leave every member as it was.
    const std::vector<Case> cases = {
        {"ERR", {"ERR|OP=JOIN|MSG=World full"}, {true, "ERR", "JOIN", "World full", false, false, false}},
        {"ACK after ERR keeps the message",
         {"ERR|OP=JOIN|MSG=World full", "ACK|OP=MOVE"},
         {true, "ACK", "MOVE", "World full", false, false, false}},
        {"ACK without OP", {"ACK"}, {true, "ACK", "", "", false, false, false}},
        {"good day", {"GDAY"}, {false, "", "", "", true, false, false}},
        {"bye then hello", {"BYE", "HELLO"}, {false, "", "", "", false, true, false}},
        {"hello then bye", {"HELLO", "BYE"}, {false, "", "", "", false, false, true}},
        {"the line protocol's error is not the lobby's", {"@ERR|CODE=12|MSG=x", "@PONG"},
         {false, "", "", "", false, false, false}},
    };
    CMetaClientMovementData& movement = store->MetaClientMovement;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CRecordLock hold(movement);
            // Every member is reset so each case sees the effect of its own lines only.
            movement.Arrived = movement.GoodDay = movement.Hello = movement.Bye = false;
            movement.Reply.clear();
            movement.Op.clear();
            movement.Msg.clear();
        }
        Feed(c.lines);
        CRecordLock hold(movement);
        EXPECT_EQ(movement.Arrived, c.expected.arrived);
        EXPECT_EQ(movement.Reply, c.expected.reply);
        EXPECT_EQ(movement.Op, c.expected.op);
        EXPECT_EQ(movement.Msg, c.expected.msg);
        EXPECT_EQ(movement.GoodDay, c.expected.goodDay);
        EXPECT_EQ(movement.Hello, c.expected.hello);
        EXPECT_EQ(movement.Bye, c.expected.bye);
    }
}

TEST_F(StoreFeed, HelloEndsTheMatchCountdownButKeepsItsEvents)
{
    CMatchDayData& match = store->MatchDay;
    {
        CRecordLock hold(match);
        match.Countdown = 1;
        match.InProgress = 1;
        match.Events.clear();
        match.Events.push_back(CMatchEventRecord{});
    }
    // HELLO zeroes Countdown and InProgress but leaves the queued event in place.
    Feed({"HELLO"});
    CRecordLock hold(match);
    EXPECT_EQ(match.Countdown, 0);
    EXPECT_EQ(match.InProgress, 0);
    EXPECT_EQ(match.Events.size(), 1u);
    // Cleared so the queued event does not reach later tests.
    match.Events.clear();
}
