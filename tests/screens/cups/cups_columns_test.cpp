// The heading bar above a round list names the columns of its rows: each heading stands over
// the cells it names, on a week of fixtures and on a week of results alike, and the rows reach
// the end of the bar.
#include "cups_app.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Span {
    int left = 0, right = 0;
    int Centre() const { return (left + right) / 2; }
};

// The headings the build drew into the bar's picture, by text, in picture columns.
std::map<std::string, Span> Headings()
{
    std::map<std::string, Span> headings;
    std::ifstream in(std::string(TARNWICK_BINARY_DIR) + "/asset-stage/meta/texts/cups_top.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Span s;
        int top = 0, bottom = 0;
        std::string text;
        words >> s.left >> top >> s.right >> bottom;
        std::getline(words >> std::ws, text);
        headings[text] = s;
    }
    return headings;
}

Span Of(const CScreenObject* cell)
{
    return {cell->GetX(), cell->GetX() + cell->GetWidth()};
}

} // namespace

TEST(CupsColumns, HeadingsStandOverTheCellsTheyName)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("FixtureScr");
    ASSERT_TRUE(app.Server().WaitForLine(testnet::Pattern("GETFIXTURES\\|DIVISION=D1.*")));
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("RESULTS|DIVISION=D1", kResultHeader,
                  {"11|D1|1|1015340400|101|102|NORMAL|||||||2|1||||"});
    app.PushTable("FIXTURES|DIVISION=D1", kFixtureHeader, {"21|D1|1|1015344000|106|103|OK"});
    const int tab = app.Screen()->GetShownTab();
    ASSERT_TRUE(app.StepUntil([&] {
        return Has(app.Cells(tab), "ListTime=16:00") && Has(app.Cells(tab), "MatchStats11=match stats");
    })) << ::testing::PrintToString(app.Cells(tab));

    std::map<std::string, Span> headings = Headings();
    const CScreenObject* bar = app.Shown("Top" + std::to_string(tab));
    ASSERT_NE(bar, nullptr);
    for (auto& [text, span] : headings) {
        span.left += bar->GetX();
        span.right += bar->GetX();
    }
    for (const char* text : {"HOME", "RESULT", "AWAY", "DATE", "TIME", "STATS"})
        ASSERT_EQ(headings.count(text), 1u) << text << " is no heading of its own";

    CListBox* list = app.Screen()->GetRoundList(tab);
    int resultRow = -1, fixtureRow = -1;
    for (int i = 0; i < list->GetChildCount(); ++i) {
        if (list->GetChild(i)->GetName() == "MatchStats11") resultRow = i - i % 8;
        if (list->GetChild(i)->GetName() == "ListTime") fixtureRow = i - i % 8;
    }
    ASSERT_GE(resultRow, 0);
    ASSERT_GE(fixtureRow, 0);
    const struct Column {
        int row, cell;
        const char* heading;
    } kColumns[] = {
        {resultRow, 0, "HOME"},  {resultRow, 1, "RESULT"},  {resultRow, 2, "AWAY"},  {resultRow, 4, "STATS"},
        {fixtureRow, 0, "HOME"}, {fixtureRow, 1, "RESULT"}, {fixtureRow, 2, "AWAY"}, {fixtureRow, 3, "DATE"},
        {fixtureRow, 4, "TIME"},
    };
    for (const Column& c : kColumns) {
        const CScreenObject* object = list->GetChild(c.row + c.cell);
        const Span cell = Of(object);
        const Span heading = headings[c.heading];
        EXPECT_TRUE(heading.Centre() > cell.left && heading.Centre() < cell.right)
            << c.heading << " centred at " << heading.Centre() << " over " << object->GetName() << " at " << cell.left
            << ".." << cell.right;
    }
    // The button of a played match lies under no heading but its own.
    const Span stats = Of(list->GetChild(resultRow + 4));
    for (const char* other : {"DATE", "TIME"})
        EXPECT_TRUE(stats.left >= headings[other].right || stats.right <= headings[other].left)
            << "match stats at " << stats.left << ".." << stats.right << " under " << other;
    // The results row, the wider of the two, ends where the bar ends.
    int rowEnd = 0;
    for (int i = 0; i < 8; ++i)
        if (list->GetChild(resultRow + i)->GetName() != "BLAH") // empty spacers draw nothing
            rowEnd = std::max(rowEnd, Of(list->GetChild(resultRow + i)).right);
    EXPECT_GE(rowEnd, bar->GetX() + bar->GetWidth() - 6) << "the bar ends at " << bar->GetX() + bar->GetWidth();
    EXPECT_LE(rowEnd, bar->GetX() + bar->GetWidth());
}
