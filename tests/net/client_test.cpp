/*
 * Feeds a Plix client one text line at a time through onLine and records what its commands do.
 * RowCommand and LineCommand append each executed packet's text to g_Executed, and RowCommand also
 * logs whole tables in g_Whole. The fixture registers the commands, routes Error traces into
 * errors, and uses the client's print override to keep unknown-packet reports.
 */
#include "net/client.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by every test and cleared in the fixture's constructor, so each test starts with it
// empty.
std::vector<std::string> g_Executed;  // packets of executed commands, in order
std::vector<std::string> g_Whole;     // tables that ended as whole replies

class RowCommand : public Kelvor::Plix::ClonableCommand<RowCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override
    {
        // A row whose FAIL cell is 1 throws, so the table it belongs to is not a whole reply.
        if (m_Packet.getField("FAIL") == "1") throw std::runtime_error("row failed");
        g_Executed.push_back(m_Packet.toString());
    }
    void onWholeReply() override { g_Whole.push_back(getName()); }
};

class LineCommand : public Kelvor::Plix::ClonableCommand<LineCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override { g_Executed.push_back(m_Packet.toString()); }
};

class ThrowingCommand : public Kelvor::Plix::ClonableCommand<ThrowingCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override { throw std::runtime_error("handler failed"); }
};

class TestClient : public Kelvor::Plix::Client {
public:
    TestClient() : Client(nullptr) {}
    void registerCommands(CommandSet& commands) override
    {
        // Registered words are upper case, yet the tests feed "rows" and "@pong" and still reach
        // these handlers.
        commands.add(std::make_unique<RowCommand>(Packet("ROWS"), this));
        commands.add(std::make_unique<LineCommand>(Packet("LINE"), this));
        commands.add(std::make_unique<LineCommand>(Packet("@PONG"), this));
        commands.add(std::make_unique<ThrowingCommand>(Packet("BOOM"), this));
    }
    // Catches the client's own reports, such as unknown packets, which come here rather than to
    // the trace sink.
    void print(const std::string& text) override { printed.push_back(text); }
    std::vector<std::string> printed;
};

struct ClientFixture : ::testing::Test {
    ClientFixture()
    {
        g_Executed.clear();
        // Commands are registered before any line is fed, and only Error traces are kept.
        client.initCommands();
        SetTraceSink([this](TraceKind kind, const std::string& text) {
            if (kind == TraceKind::Error) errors.push_back(text);
        });
    }
    ~ClientFixture() override { SetTraceSink({}); }
    void Feed(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines) client.onLine(line);
    }
    TestClient client;
    std::vector<std::string> errors;
};

} // namespace

TEST_F(ClientFixture, TableRowsRunWithTheOpeningLinesFields)
{
    Feed({"rows|div=D1|a=x", "A|B", "1|2", "3|", "."});
    // The opening line's fields are merged into every row and win over a header cell of the same
    // name, so A stays x though the rows give 1 and 3. Names come out upper case and sorted, and
    // "3|" gives B an empty value.
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"ROWS|A=x|B=2|DIV=D1", "ROWS|A=x|B=|DIV=D1"}));
    EXPECT_FALSE(client.isTableOpen());
    EXPECT_TRUE(client.printed.empty());
}

TEST_F(ClientFixture, AtLinesInsideATableRunOnTheirOwnAndOtherLinesAreRows)
{
    Feed({"ROWS", "@PONG|TIME=5", "LINE|X=1", "@pong", "LINE|X=2", "."});
    // The first non-"@" line is the header, even when it looks like a command.
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"@PONG|TIME=5", "@PONG", "ROWS|LINE=LINE|X=1=X=2"}));
    EXPECT_FALSE(client.isTableOpen());
    EXPECT_TRUE(client.printed.empty());
}

TEST_F(ClientFixture, ARowThatDoesNotFitTheHeaderIsSkippedAndTheTableStaysOpen)
{
    // Both "1|2|3" and "4" have a different cell count from the two-cell header, so each raises
    // its own error and neither runs.
    Feed({"ROWS", "A|B", "1|2|3", "4"});
    EXPECT_TRUE(g_Executed.empty());
    EXPECT_TRUE(client.isTableOpen());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Header and data field numbers differ"), std::string::npos);

    Feed({"5|6", "."});
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"ROWS|A=5|B=6"}));
    EXPECT_FALSE(client.isTableOpen());
}

TEST_F(ClientFixture, UnknownWordsAndALoneDotAreReportedAndDropped)
{
    Feed({"nosuch|b=2|a=1", ".", "LINE|Y=1"});
    // Unknown words are upper-cased with their fields sorted before printing, and a lone dot
    // outside a table is unknown too.
    EXPECT_EQ(client.printed, (std::vector<std::string>{
                                  "Unknown packet received from server: NOSUCH|A=1|B=2",
                                  "Unknown packet received from server: .",
                              }));
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"LINE|Y=1"}));
}

TEST_F(ClientFixture, AFailingHandlerIsReportedAndTheNextLineStillRuns)
{
    Feed({"BOOM", "LINE|Z=1"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("handler failed"), std::string::npos);
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"LINE|Z=1"}));
}

TEST_F(ClientFixture, EmptyHeaderAndRowLinesAreOneEmptyCell)
{
    // An empty header is one cell with an empty name, and an empty row fills it with an empty
    // value, giving "=" ahead of the opening field K.
    Feed({"ROWS|K=v", "", "", "."});
    EXPECT_EQ(g_Executed, (std::vector<std::string>{"ROWS|=|K=v"}));
}

// The end of a table tells its handler the reply is whole only after a header and rows that
// all ran: a cut header, a row that does not fit, a failing row or a table never closed is no
// whole reply, and an empty table is one.
TEST_F(ClientFixture, OnlyATableThatEndsWithEveryRowRunIsAWholeReply)
{
    const struct {
        const char* what;
        std::vector<const char*> lines;
        bool whole;
    } cases[] = {
        {"every row ran", {"ROWS", "A|B", "1|2", "3|4", "."}, true},
        {"no rows", {"ROWS", "A|B", "."}, true},
        {"a cut header", {"ROWS", "A", "1|2", "."}, false},
        {"a row that does not fit", {"ROWS", "A|B", "1|2", "3", "."}, false},
        {"a row whose handler failed", {"ROWS", "A|FAIL", "1|0", "2|1", "."}, false},
        {"no header", {"ROWS", "."}, false},
        {"never closed", {"ROWS", "A|B", "1|2"}, false},
    };
    for (const auto& c : cases) {
        // Drops any table the previous case left open, such as the never-closed one, before this
        // case's lines.
        client.closeTable();
        g_Whole.clear();
        for (const char* line : c.lines) client.onLine(line);
        EXPECT_EQ(g_Whole, c.whole ? std::vector<std::string>{"ROWS"} : std::vector<std::string>{}) << c.what;
    }
}
