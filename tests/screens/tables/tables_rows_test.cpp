// Table rows of the league tables screen: shown as they arrive online, kept by position, and
// rebuilt from the local copy offline, with the zone colours of each way.
#include "tables_app.h"

#include "data/lookup.h"
#include "data/offline_copies.h"
#include "platform/surface.h"
#include "screens/competition/local_copy.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr unsigned kBlue = 0x005C9DFFu, kGreen = 0x004CD44Cu, kRed = 0x00FF5A5Au, kWhite = 0xFFFFFFFFu;

// Relative luminance of an RGB colour, as the usual readability ratio measures it.
double Luminance(unsigned rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = ((rgb >> (16 - 8 * i)) & 0xFFu) / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(unsigned a, unsigned b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The face of a cell's box picture, a few pixels in from its left edge at mid-height.
unsigned BoxFace(CGraphicText* cell)
{
    CSurface* box = cell->GetGraphic().GetFrame(0, 0);
    if (box == nullptr || box->GetFormat() != kFormatBGRA32 || box->GetWidth() < 8) return 0;
    const uint8_t* p = box->GetRow(box->GetHeight() / 2) + 4 * 4;
    return unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0];
}

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

} // namespace

TEST(TablesRows, ShownAsTheyArriveAndInPositionOrderFromTheCopy)
{
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();
    app.PushTableRows({"D1|3|30|10|5|2|3|15|12|17|LDWWD|N", "CL|1|20|1|1|0|0|2|0|3|W|N",
                       "D1|1|10|10|7|2|1|20|8|23|WWDLWL|C", "D1|2|20|10|6|2|2|18|10|20|WDWWL|"});
    ASSERT_TRUE(app.StepUntilRows(1, 3));
    EXPECT_EQ(app.Rows(1), (std::vector<Lines> {
                               {"3", "Marrowgate Athletic", "10", "5", "2", "3", "15", "12", "17", "LDWWD"},
                               {"C", "Tarnwick Rovers", "10", "7", "2", "1", "20", "8", "23", "WWDLW"},
                               {"R", "Hollin Bridge United", "10", "6", "2", "2", "18", "10", "20", "WDWWL"},
                           }));
    EXPECT_EQ(app.Cell(1, 1, 0)->GetName(), "1") << "the position box is named by the position";
    EXPECT_EQ(app.Cell(1, 1, 1)->GetCommandId(), "TEAM=10");
    EXPECT_EQ(app.Cell(1, 1, 0)->GetTextColour().m_Value, kBlue) << "a status letter keeps its position's zone";
    EXPECT_EQ(app.Cell(1, 0, 9)->GetTextColour().m_Value, kGreen);
    EXPECT_EQ(app.Cell(1, 0, 8)->GetTextColour().m_Value, kWhite) << "points are white whatever the zone";

    app.Enter("HomeScr");
    const std::string copy = app.CopyText();
    EXPECT_EQ(copy.find(Repeat("-1~", 240) + "1~Tarnwick Rovers~10~7~2~1~20~8~23~WWDLWL~2~Hollin Bridge United~"), 0u)
        << copy.substr(0, 800);

    app.OfflineIn("1ST DIVISION");
    app.Enter("TablesScr");
    ASSERT_TRUE(app.StepUntilRows(1, 3));
    app.App().Step();
    const std::vector<Lines> rows = app.Rows(1);
    ASSERT_EQ(rows.size(), 3u) << "rows end at the first position not received";
    EXPECT_EQ(rows[0], (Lines {"1", "Tarnwick Rovers", "10", "7", "2", "1", "20", "8", "23", "WWDLW"}));
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[2][0], "3");
    EXPECT_EQ(app.Cell(1, 0, 1)->GetCommandId(), "TEAM=") << "the copy keeps no club ids";
    EXPECT_EQ(app.Cell(1, 2, 0)->GetTextColour().m_Value, kGreen);
}

TEST(TablesRows, ZoneColoursDifferOnlineAndOffline)
{
    // Each division's table up to the position of the case; the case's row comes last.
    const struct {
        const char* tab;
        int division;
        const char* code;
        int position;
        unsigned online, offline;
    } cases[] = {
        {"PremTab", 0, "DP", 18, kRed, kRed},
        {"Div2Tab", 2, "D2", 21, kRed, 0u},
        {"Div4Tab", 4, "DC", 1, kBlue, kGreen},
        {"Div3Tab", 3, "D3", 3, kBlue, kGreen},
    };
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();
    for (const auto& c : cases) {
        app.Click(c.tab);
        std::vector<std::string> rows;
        for (int p = 1; p <= c.position; ++p)
            rows.push_back(std::string(c.code) + "|" + std::to_string(p) + "|20|30|8|6|16|30|40|30|LLDWL|N");
        app.PushTableRows(rows);
        ASSERT_TRUE(app.StepUntilRows(c.division, c.position)) << c.code;
        const int last = c.position - 1;
        for (int column : {0, 1, 9})
            EXPECT_EQ(app.Cell(c.division, last, column)->GetTextColour().m_Value, c.online) << c.code << " " << column;
        EXPECT_EQ(app.Cell(c.division, last, 8)->GetTextColour().m_Value, kWhite) << c.code;
    }
    app.Enter("HomeScr");

    app.OfflineIn("1ST DIVISION");
    app.Enter("TablesScr");
    for (const auto& c : cases) {
        app.Click(c.tab);
        ASSERT_TRUE(app.StepUntilRows(c.division, c.position)) << c.code;
        const int last = c.position - 1;
        EXPECT_EQ(app.Text(std::to_string(c.position)), std::to_string(c.position));
        EXPECT_EQ(app.Cell(c.division, last, 0)->GetTextColour().m_Value, c.offline) << c.code;
        EXPECT_EQ(app.Cell(c.division, last, 8)->GetTextColour().m_Value, kWhite) << c.code;
    }
}

TEST(TablesRows, ZoneLabelsReadOnTheirBoxes)
{
    // Division one from top to bottom: blue, green, plain and red rows, on the shipped pictures.
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();
    std::vector<std::string> rows;
    for (int p = 1; p <= 24; ++p) rows.push_back("D1|" + std::to_string(p) + "|20|30|8|6|16|30|40|30|LLDWL|N");
    app.PushTableRows(rows);
    ASSERT_TRUE(app.StepUntilRows(1, 24));
    std::set<unsigned> zones;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 10; ++c) {
            CGraphicText* cell = app.Cell(1, r, c);
            const unsigned colour = cell->GetTextColour().m_Value;
            if (colour == 0) continue; // the font's own white
            zones.insert(colour);
            const unsigned face = BoxFace(cell);
            ASSERT_NE(face, 0u) << cell->GetGraphicName() << " has no picture";
            EXPECT_GE(Contrast(colour & 0xFFFFFFu, face), 4.5)
                << "position " << r + 1 << " column " << c << ": " << std::hex << colour << " on " << face;
        }
    EXPECT_EQ(zones, (std::set<unsigned> {kBlue, kGreen, kRed, kWhite}));
}

TEST(TablesRows, PositionsOutsideTheTableAreShownButNotKept)
{
    TablesApp app;
    app.OnlineInD1();
    app.Enter("TablesScr");
    app.Enter("HomeScr");
    EXPECT_FALSE(std::filesystem::exists(app.CopyPath())) << "leaving before any reply writes nothing";
    const std::string empty = Repeat("-1~", 1200) + Repeat(" ~", 675);

    app.Enter("TablesScr");
    // Positions at and past the ends of an int are as far outside as any.
    app.PushTableRows({"D1|0|10|1|1|0|0|1|0|3|W|N", "D1|25|20|1|1|0|0|1|0|3|W|N", "D1|x|30|1|1|0|0|1|0|3|W|N",
                       "D1|-2147483648|40|1|1|0|0|1|0|3|W|N", "D1|-99999999999|50|1|1|0|0|1|0|3|W|N",
                       "D1|2147483647|60|1|1|0|0|1|0|3|W|N"});
    ASSERT_TRUE(app.StepUntilRows(1, 6));
    EXPECT_EQ(app.Rows(1)[1][0], "25");
    EXPECT_EQ(app.Rows(1)[2][0], "x");
    EXPECT_EQ(app.Rows(1)[3][0], "-2147483648");
    EXPECT_EQ(app.Rows(1)[4][0], "-99999999999");
    EXPECT_EQ(app.Rows(1)[5][0], "2147483647");
    app.Enter("HomeScr");
    EXPECT_EQ(app.CopyText(), empty);
}

// Only a table reply that ends whole replaces its division in the copy; the divisions and
// lists that did not come this visit keep what the copy on disk holds, and a reply cut short
// by its header or a row that does not fit it leaves the file as it was.
TEST(TablesRows, OnlyAWholeReplyReplacesItsDivisionInTheCopy)
{
    TablesApp app(SampleOptions());
    const std::string shipped = app.CopyText();
    const std::vector<std::string> shippedFields = SplitOfflineFields(shipped);
    ASSERT_EQ(shippedFields.size(), 1875u) << "the shipped copy";
    app.OnlineInD1();

    const std::string first = "D1|1|10|10|7|2|1|20|8|23|WWDLW|N", second = "D1|2|20|10|6|2|2|18|10|20|WDWWL|N";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        bool replaces;
    } cases[] = {
        {"a cut column header", {"LEAGUETABLE", "DIVISION|POS|ID|PLAYED", first, second, "."}, false},
        {"a row that does not fit the header", {"LEAGUETABLE", kLeagueHeader, first, "D1|2|20|10", "."}, false},
        {"an ERROR instead of the table", {"ERROR|MSG=Not now"}, false},
        {"a whole reply", {"LEAGUETABLE", kLeagueHeader, first, second, "."}, true},
    };
    int marks = 0;
    for (const auto& c : cases) {
        app.EnterOnline();
        for (const std::string& line : c.lines) app.Server().Push(line);
        // A club the test names last: once it is in, every line before it has been taken.
        const std::string mark = "Mark" + std::to_string(++marks);
        app.Server().Push("TEAM|ID=777|NAME=" + mark);
        ASSERT_TRUE(app.StepUntil([&] {
            CTeamData* club = GetUserData()->TeamList.Find("777");
            if (club == nullptr) return false;
            CRecordLock hold(*club);
            return club->NAME == mark;
        })) << c.what;
        app.Enter("HomeScr");
        if (!c.replaces) {
            EXPECT_EQ(app.CopyText(), shipped) << c.what;
            continue;
        }
        // Division one's 240 fields are the reply's two rows and "-1" after them.
        std::vector<std::string> expected = shippedFields;
        std::string home, away;
        GetTeamName(10, home);
        GetTeamName(20, away);
        const std::vector<std::string> rows = {"1", home, "10", "7", "2", "1", "20", "8", "23", "WWDLW",
                                               "2", away, "10", "6", "2", "2", "18", "10", "20", "WDWWL"};
        for (size_t i = 0; i < 240; ++i) expected[240 + i] = i < rows.size() ? rows[i] : "-1";
        EXPECT_EQ(app.CopyText(), JoinLocalCopyFields(expected)) << c.what;
    }
}
