/*
 * Checks mail handling: ReadMailMarkup pulling reply IDs and data items out of a body, MAIL lines
 * stored with their markup, RESOURCE lines for certain IDs emptying the shared mail variables, and
 * how that emptying is ordered against the resource record that another thread waits for.
 * MailVarPairs reads the shared lists back through WalkMailVars, and the Fields overloads flatten
 * records to strings for comparison.
 */
#include "support/line_feed.h"

#include "commands/mail_markup.h"
#include "data/mail_vars.h"

#include <atomic>
#include <thread>

using StoreFeed = LineFeed;

namespace {

Strings Fields(const CMailMarkup& m)
{
    return {m.AcceptID, m.DeclineID, m.CounterID, m.DataNames, m.DataValues};
}
Strings Fields(const CMailRecord& r)
{
    return {r.TO,       r.FROM,      r.TIME,      r.MSG,       r.ID,       r.SenderShown,
            r.SUBJECT,  r.AcceptID,  r.DeclineID, r.CounterID, r.DataNames, r.DataValues};
}
Strings Fields(const CMailTemplateRecord& r) { return {r.ID, r.TYPE, r.DATA, r.URL}; }

// Both lists from the front, as "name=value" pairs.
Strings MailVarPairs()
{
    Strings pairs;
    // WalkMailVars hands the callback both tokenizers, which are read in step; the loop ends at
    // the first empty name.
    WalkMailVars([&](CTokenizer& names, CTokenizer& values) {
        std::string name = names.FirstToken();
        std::string value = values.FirstToken();
        while (!name.empty()) {
            pairs.push_back(name + "=" + value);
            name = names.NextToken();
            value = values.NextToken();
        }
    });
    return pairs;
}

} // namespace

TEST(MailMarkup, ReplyAndDataItemsAreReadFromTheBody)
{
    struct Case {
        const char* what;
        std::string body;
        Strings expected;  // accept, decline, counter, data names, data values
    };
    // -1 marks a reply kind that was not found; each data name and value ends with "|".
    const Strings none = {"-1", "-1", "-1", "", ""};
    // A reply counts when its label contains one of the three phrases, and Accept is tested first,
    // so a label naming two goes only to accept; a later reply of the same kind overwrites the ID.
    // Item words and labels are case-sensitive. Runs of ":" or "=" act as one delimiter. Only the
    // text between the first two colons, cut at the second "=", is read. An empty data item still
    // adds an empty entry to both lists.
    const std::vector<Case> cases = {
        {"no markup", "Dear manager, well done.", none},
        {"empty body", "", none},
        {"accept and decline",
         "Offer: [reply:41=Accept the offer] or [reply:42=Decline the offer].",
         {"41", "42", "-1", "", ""}},
        {"counter", "[reply:45=Counter the offer]", {"-1", "-1", "45", "", ""}},
        {"a label of none of the three", "[reply:43=Maybe later]", none},
        {"a later reply with the same label wins",
         "[reply:41=Accept the offer] then [reply:44=Accept the offer now]",
         {"44", "-1", "-1", "", ""}},
        {"accept is tested first", "[reply:46=Decline the offer or Accept the offer]",
         {"46", "-1", "-1", "", ""}},
        {"text after a | inside the item is ignored", "[reply:41=Accept the offer|Decline the offer]",
         {"41", "-1", "-1", "", ""}},
        {"two data items", "Fee [data:fee=1000] for [data:player=J Smith].",
         {"-1", "-1", "-1", "fee|player|", "1000|J Smith|"}},
        {"adjacent items", "[data:a=1][reply:47=Accept the offer][data:b=2]",
         {"47", "-1", "-1", "a|b|", "1|2|"}},
        {"an item without a closing bracket runs to the end", "See [data:fee=5 and more",
         {"-1", "-1", "-1", "fee|", "5 and more|"}},
        {"an unclosed reply", "[reply:41=Accept the offer", {"41", "-1", "-1", "", ""}},
        {"words are compared case-sensitively", "[Reply:41=Accept the offer][DATA:a=1]", none},
        {"labels are compared case-sensitively", "[reply:41=accept the offer]", none},
        {"the word may hold more in front", "[[reply:41=Accept the offer][x[data:a=1]",
         {"41", "-1", "-1", "a|", "1|"}},
        {"runs of a delimiter count as one", "[data::name==value]",
         {"-1", "-1", "-1", "name|", "value|"}},
        {"only the text between the first two colons is the rest", "[data:a=1:b=2]",
         {"-1", "-1", "-1", "a|", "1|"}},
        {"only the text up to the second = is the value", "[data:a=1=2]",
         {"-1", "-1", "-1", "a|", "1|"}},
        {"a data item with nothing in it keeps the lists aligned", "[data][data:b=2]",
         {"-1", "-1", "-1", "|b|", "|2|"}},
        {"other items are left alone", "[var:fee=0] [b] [data:a=1]",
         {"-1", "-1", "-1", "a|", "1|"}},
        {"stray brackets", "]] x [[ [data:a=1]]] y [", {"-1", "-1", "-1", "a|", "1|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(ReadMailMarkup(c.body)), c.expected);
    }
}

TEST_F(StoreFeed, MailLinesKeepTheirEnvelopeBodyAndMarkup)
{
    struct Case {
        const char* what;
        std::string line;
        Strings expected;
    };
    // In the whole mail, SenderShown repeats FROM ("12") and MSG keeps its markup untouched;
    // missing keys leave empty texts and -1 reply IDs.
    const std::vector<Case> cases = {
        {"a whole mail",
         "MAIL|TO=7|FROM=12|TIME=1024|ID=301|SUBJECT=Bid|MSG=Pay [data:fee=900]? "
         "[reply:41=Accept the offer] [reply:42=Decline the offer] [reply:43=Counter the offer]",
         {"7", "12", "1024", "Pay [data:fee=900]? [reply:41=Accept the offer] "
          "[reply:42=Decline the offer] [reply:43=Counter the offer]",
          "301", "12", "Bid", "41", "42", "43", "fee|", "900|"}},
        {"a mail without FROM", "MAIL|TO=7|MSG=Hi|ID=302",
         {"7", "", "", "Hi", "302", "", "", "-1", "-1", "-1", "", ""}},
        {"nothing at all", "MAIL", {"", "", "", "", "", "", "", "-1", "-1", "-1", "", ""}},
    };
    // Drained first so the list holds exactly one mail per case, in feed order.
    Take(store->Mail);
    for (const Case& c : cases) Feed({c.line});
    const auto mails = Take(store->Mail);
    ASSERT_EQ(mails.size(), cases.size());
    auto mail = mails.begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(*mail), c.expected);
        EXPECT_EQ(mail->ListNumber, 0);  // numbered by the e-mail screen, not here
        ++mail;
    }
}

TEST_F(StoreFeed, ResourcesForOwnActionsEmptyTheMailDataByTheirId)
{
    struct Case {
        std::string line;
        bool empties;
    };
    // IDs 18, 24, 25, 27, 34, 39 and 51 empty the mail variables. The ID is read as a number, so "
    // 39x" counts as 39, while 390, -39, a missing ID or a matching TYPE do not. Every line still
    // appends one template.
    const std::vector<Case> cases = {
        {"RESOURCE|ID=18|TYPE=TEXT", true},  {"RESOURCE|ID=24", true},
        {"RESOURCE|ID=25", true},            {"RESOURCE|ID=27", true},
        {"RESOURCE|ID=34", true},            {"RESOURCE|ID=39|TYPE=TEXT", true},
        {"RESOURCE|ID=51", true},            {"RESOURCE|ID= 39x", true},  // read as a number
        {"RESOURCE|ID=40|TYPE=39", false},   {"RESOURCE|ID=19|TYPE=TEXT", false},
        {"RESOURCE|ID=390", false},          {"RESOURCE|TYPE=18", false},
        {"RESOURCE|ID=-39", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Variables and templates are reset for each case so one case's emptying cannot carry into
        // the next.
        SetMailVars("fee|player|", "900|Smith|");
        Take(store->MailTemplate);
        Feed({c.line});
        EXPECT_EQ(MailVarPairs(), c.empties ? Strings{} : (Strings{"fee=900", "player=Smith"}));
        EXPECT_EQ(Take(store->MailTemplate).size(), 1u);
    }
}

TEST_F(StoreFeed, ResourceRecordsKeepTheirFields)
{
    Take(store->MailTemplate);
    // DATA is stored with its markup unparsed; the second line sets only URL, leaving the other
    // fields empty.
    Feed({"RESOURCE|ID=41|TYPE=TEXT|DATA=Fee [var:fee=0] offered|URL=http://x/y",
          "RESOURCE|URL=u"});
    std::vector<Strings> rows;
    for (const CMailTemplateRecord& r : Take(store->MailTemplate)) rows.push_back(Fields(r));
    EXPECT_EQ(rows, (std::vector<Strings>{{"41", "TEXT", "Fee [var:fee=0] offered", "http://x/y"},
                                          {"", "", "", "u"}}));
}

// The interface thread waits for the resource and then walks the mail data; whenever it sees
// the resource, the lists must already be empty, and walking while the network thread empties
// them must be safe.
TEST_F(StoreFeed, MailDataAreEmptiedBeforeTheResourceAppearsAndWalkedSafely)
{
    // Fifty rounds give the two threads many chances to interleave; each round starts with one
    // pair and an empty template list.
    for (int round = 0; round < 50; ++round) {
        SetMailVars("fee|", "900|");
        Take(store->MailTemplate);
        // The network thread builds its own client, so the shared store is all that connects the
        // two threads.
        std::thread network([] {
            QuietFEClient other;
            other.initCommands();
            other.onLine("RESOURCE|ID=39|TYPE=TEXT");
        });
        bool seen = false;
        while (!seen) {
            {
                CRecordLock hold(store->MailTemplate);
                seen = !store->MailTemplate.Rows.empty();
            }
            const Strings pairs = MailVarPairs();  // walks while the other thread may empty
            // The pairs are checked only once the row is seen; before that the walk may find the
            // old pair or none, and it only has to complete.
            if (seen) {
                EXPECT_EQ(pairs, Strings{}) << "round " << round;
            }
        }
        // Joined before the next round so the next SetMailVars cannot overlap this round's
        // emptying.
        network.join();
    }
}
