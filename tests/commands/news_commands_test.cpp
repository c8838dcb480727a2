/*
 * Feeds news-flash, page, news, chat and presence lines through LineFeed and checks each row the
 * handlers add to the store's list member. Fields flattens a record into its members in one fixed
 * order, so a single equality shows every member that was kept, moved or dropped. RunCases drains
 * the member before feeding and takes its rows afterwards, so only the case lines' rows are
 * compared.
 */
#include "support/line_feed.h"

using StoreFeed = LineFeed;

namespace {

// In member order: TYPE, MATCH, TIME, TEAM, TEAM2, PLAYER, SCORE1, SCORE2, SIDE, GOALTYPE, MSG,
// PEN1, PEN2, origin, FROM, CARDTYPE.
Strings Fields(const CNewsFlashRecord& r)
{
    // Sixteen members, so a row with nothing filled equals Strings(16).
    return {r.TYPE,   r.MATCH,    r.TIME, r.TEAM, r.TEAM2,  r.PLAYER, r.SCORE1, r.SCORE2,
            r.SIDE,   r.GOALTYPE, r.MSG,  r.PEN1, r.PEN2,   r.Origin, r.FROM,   r.CARDTYPE};
}
Strings Fields(const CNewsEntry& r)
{
    return {r.TIME, r.PRIORITY, r.TITLE, r.MSG, r.CATEGORY, r.DIVISION};
}
Strings Fields(const CChatRecord& r) { return {r.TO, r.FROM, r.MSG}; }

// what labels the case in the failure trace; expected holds the row's members in Fields order.
struct Case {
    const char* what;
    std::string line;
    Strings expected;
};

template <class Data>
void RunCases(StoreFeed& feed, Data& member, const std::vector<Case>& cases)
{
    // Drops rows left by earlier tests, so the first row taken below belongs to the first case.
    StoreFeed::Take(member);
    // All lines are fed before taking, so the rows must come back one per line and in feed order.
    for (const Case& c : cases) feed.Feed({c.line});
    const auto rows = StoreFeed::Take(member);
    // Asserted first, so row never runs past the end of rows.
    ASSERT_EQ(rows.size(), cases.size());
    auto row = rows.begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(*row++), c.expected);
    }
}

// Every key any flash type might read, appended after TYPE so each case shows which keys its type
// keeps; TEAM and TEAM1 differ, so the expected row shows which of them fills TEAM.
const std::string kEverything =
    "|MATCH=M1|TIME=67|TEAM=T0|TEAM1=T1|TEAM2=T2|PLAYER=P9|SCORE1=2|SCORE2=1|SIDE=1|GOALTYPE=HD|"
    "MSG=Hi|PEN1=4|PEN2=3|CARDTYPE=Y|FROM=F";

} // namespace

TEST_F(StoreFeed, NewsFlashesAndPagesFillTheirMembersByType)
{
    // From the rows: a card keeps MATCH, TIME, TEAM, PLAYER, MSG and CARDTYPE. A goal or missed
    // penalty takes TEAM1 into TEAM and keeps TEAM2, the scores, SIDE, GOALTYPE and the penalties.
    // Any other type word, lower-case "goal" included, keeps only TYPE and MSG. A PAGE becomes a
    // TEXT flash whatever its TYPE, with Origin "Paged" and FROM kept, and missing keys leave
    // members empty.
    RunCases(*this, store->NewsFlash, {
        {"card takes TEAM and CARDTYPE, not TEAM1 or scores", "NEWSFLASH|TYPE=CARD" + kEverything,
         {"CARD", "M1", "67", "T0", "", "P9", "", "", "", "", "Hi", "", "", "", "", "Y"}},
        {"goal takes TEAM1 into TEAM and the score members", "NEWSFLASH|TYPE=GOAL" + kEverything,
         {"GOAL", "M1", "67", "T1", "T2", "P9", "2", "1", "1", "HD", "Hi", "4", "3", "", "", ""}},
        {"missed penalty reads as a goal", "NEWSFLASH|TYPE=MISSPENALTY" + kEverything,
         {"MISSPENALTY", "M1", "67", "T1", "T2", "P9", "2", "1", "1", "HD", "Hi", "4", "3", "", "",
          ""}},
        {"a plain text keeps MSG and TYPE only", "NEWSFLASH|TYPE=TEXT" + kEverything,
         {"TEXT", "", "", "", "", "", "", "", "", "", "Hi", "", "", "", "", ""}},
        {"the type word is case-sensitive", "NEWSFLASH|TYPE=goal" + kEverything,
         {"goal", "", "", "", "", "", "", "", "", "", "Hi", "", "", "", "", ""}},
        {"a goal with nothing else", "NEWSFLASH|TYPE=GOAL", {"GOAL", "", "", "", "", "", "", "", "",
                                                          "", "", "", "", "", "", ""}},
        {"no fields at all", "NEWSFLASH", Strings(16)},
        {"a page is a text marked as paged", "PAGE|MSG=See you|FROM=Bob|TYPE=GOAL|TEAM1=T1",
         {"TEXT", "", "", "", "", "", "", "", "", "", "See you", "", "", "Paged", "Bob", ""}},
        {"a page without FROM", "PAGE|MSG=Hi",
         {"TEXT", "", "", "", "", "", "", "", "", "", "Hi", "", "", "Paged", "", ""}},
    });
}

TEST_F(StoreFeed, NewsStoriesKeepEveryField)
{
    // A value keeps everything after the first '=', so "MSG=a=b" gives "a=b".
    RunCases(*this, store->News, {
        {"a whole story",
         "NEWS|CATEGORY=Transfers|DIVISION=D1|MSG=Big move|PRIORITY=2|TIME=1000|TITLE=Signed",
         {"1000", "2", "Signed", "Big move", "Transfers", "D1"}},
        {"a story with a title only", "NEWS|TITLE=Short", {"", "", "Short", "", "", ""}},
        {"value with =", "NEWS|MSG=a=b", {"", "", "", "a=b", "", ""}},
    });
}

TEST_F(StoreFeed, ChatLinesAndPresenceShareTheChatList)
{
    // CHATWHO reuses the chat row: its TYPE lands in TO, ID in FROM and TEAM in MSG, and the TO,
    // FROM and MSG keys of a presence line are ignored.
    RunCases(*this, store->Chat, {
        {"said to all", "SAY|TO=ALL|FROM=12|MSG=Hello", {"ALL", "12", "Hello"}},
        {"whispered", "WHISPER|TO=13|FROM=12|MSG=Psst", {"13", "12", "Psst"}},
        {"said without TO", "SAY|FROM=12|MSG=Hi", {"", "12", "Hi"}},
        {"joined", "CHATWHO|TYPE=+|ID=14|TEAM=77", {"+", "14", "77"}},
        {"left", "CHATWHO|TYPE=-|ID=14", {"-", "14", ""}},
        {"presence ignores chat keys", "CHATWHO|TO=x|FROM=y|MSG=z", {"", "", ""}},
    });
}
