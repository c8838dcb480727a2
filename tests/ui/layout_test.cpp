/*
 * Tests layout handling: GetKeyValue pulls a key's value out of a line of separated tokens, and
 * screens apply layout files to their named children. LayoutFixture registers a screen under a new
 * name with one child "ButOk" and writes `Layout/<name>.TXT` into a temporary directory.
 * LoadLayoutFile then reads that file and sets each named object's place, size and tab neighbours.
 * The tests also show that a missing file is looked for again when the screen is revisited, and
 * that a loaded file is not read again. Long lines are read in 254-character pieces, objects
 * marked outside the layout keep their place, and a saved layout reads back the same.
 */
#include "support/recording_object.h"

#include "platform/keys.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "ui/layout.h"

#include <gtest/gtest.h>

TEST(GetKeyValue, SeparatorsPrefixKeysAndValues)
{
    // Each row holds the input line, the key asked for, the expected result and the expected
    // value; "unchanged" means a miss must leave the value as it was.
    struct Case {
        const char* line;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"Name=ButOk,XPOS=100,YPOS=50", "XPOS", true, "100"},
        {"Name=ButOk,XPOS=100,YPOS=50", "Name", true, "ButOk"},
        {"XPOS=1,Name=Late", "Name", true, "Late"},       // a name may stand anywhere
        {"X=5", "XPOS", true, "5"},                       // a token matches a key's start
        {"XPOSX=5", "XPOS", false, "unchanged"},          // but not a longer one
        {"xpos=5", "XPOS", false, "unchanged"},           // case matters
        {"XPOS=12.5", "XPOS", true, "12"},                // "." separates
        {"GRAPHIC=pics\\ok.tga", "GRAPHIC", true, "pics\\ok"},
        {"TEXT=,FONT=x", "TEXT", true, "FONT"},           // no empty values
        {"::;Name==|Odd", "Name", true, "Odd"},           // runs count as one, leading skipped
        {"Name=ButOk,TEXT", "TEXT", false, "unchanged"},  // a key ending the line has no value
        {"", "Name", false, "unchanged"},
        {"a:b;c|d", "c", true, "d"},
        {"XPOS=-3", "XPOS", true, "-3"},
    };
    for (const Case& c : cases) {
        // Seeded so that a miss which still writes to the value fails the second check.
        std::string value = "unchanged";
        EXPECT_EQ(GetKeyValue(c.line, c.key, value), c.found) << c.line << " / " << c.key;
        EXPECT_EQ(value, c.value) << c.line << " / " << c.key;
    }
}

TEST(GetKeyValue, OverLongLinesAndKeysAreReportedAndStayWithinBounds)
{
    ReportLog log;
    std::string value;
    // The 300-character token pushes the line past the lookup limit, so an error is logged, yet
    // the key after it must still be found.
    std::string longLine = "Name=Far," + std::string(300, 'A') + "=1,TEXT=tail";
    EXPECT_TRUE(GetKeyValue(longLine, "TEXT", value));
    EXPECT_EQ(value, "tail");
    EXPECT_TRUE(log.Contains("String to long in key lookup"));
    log.Clear();
    value = "unchanged";
    // Still read: a line's key matches when it begins the asked key.
    EXPECT_TRUE(GetKeyValue("A=1", std::string(41, 'A'), value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(log.Contains("String to long in key lookup"));
}

namespace {

// Each fixture takes the next number, so no two screens or layout files share a name across cases.
int g_LayoutScreenCounter = 0;

// The expected geometry and next tab of the button after loading; "NA" is the next tab when no
// NEXTTAB is given.
struct LayoutCase {
    const char* lines;
    int x, y, w, h;
    const char* nextTab;
};

// A screen named uniquely with one child "ButOk", whose layout file holds `text`.
class LayoutFixture {
public:
    // The button starts at (1, 2) with size 3 x 4, so any field the file leaves alone stays
    // visible; empty text writes no file.
    explicit LayoutFixture(const std::string& text)
    {
        name = "LayScr" + std::to_string(++g_LayoutScreenCounter);
        screen = new RecordingScreen(name);
        button = new RecordingObject("ButOk", 1, 2, 3, 4);
        screen->AddChild(button);
        RegisterScreen(screen);
        if (!text.empty()) dir.Write("Layout/" + name + ".TXT", text);
    }
    TempDir dir;
    std::string name;
    RecordingScreen* screen;
    RecordingObject* button;
};

} // namespace

TEST(LayoutFile, LinesPlaceTheNamedObjects)
{
    // Worked cases: a later line overrides an earlier one (XPOS 20 wins), "abc" reads as 0, 7.9 as
    // 7, 1e40 clamps to INT_MAX, and an unknown name leaves the button as built.
    LayoutCase cases[] = {
        {"Name=ButOk,XPOS=100,YPOS=50,WIDTH=80,HEIGHT=20\n", 100, 50, 80, 20, "NA"},
        {"Name=ButOk,XPOS=10\nName=ButOk,XPOS=20,NEXTTAB=Other\n", 20, 2, 3, 4, "Other"},
        {"Name=ButOk,XPOS=-3,YPOS=abc,WIDTH=7.9\n", -3, 0, 7, 4, "NA"},
        {"Name=ButOk,XPOS=5,TEXT\r\n", 5, 2, 3, 4, "NA"},     // CR LF, key without value
        {"XPOS=9,Name=ButOk\nXPOS=99\n", 9, 2, 3, 4, "NA"},   // a line without a name is ignored
        {"Name=Nobody,XPOS=50\n", 1, 2, 3, 4, "NA"},
        {"Name=ButOk,XPOS=1e40\n", INT_MAX, 2, 3, 4, "NA"},
    };
    for (const LayoutCase& c : cases) {
        LayoutFixture f(c.lines);
        f.screen->LoadLayoutFile();
        EXPECT_TRUE(f.screen->IsLayoutLoaded());
        EXPECT_EQ(f.button->GetX(), c.x) << c.lines;
        EXPECT_EQ(f.button->GetY(), c.y) << c.lines;
        EXPECT_EQ(f.button->GetWidth(), c.w) << c.lines;
        EXPECT_EQ(f.button->GetHeight(), c.h) << c.lines;
        EXPECT_EQ(f.button->GetNextTab(), c.nextTab) << c.lines;
    }
}

TEST(LayoutFile, AMissingFileIsLookedForAgainOnTheNextVisit)
{
    LayoutFixture f("");
    SwitchScreen(f.name, "", "");
    EXPECT_FALSE(f.screen->IsLayoutLoaded());
    EXPECT_EQ(f.button->GetX(), 1);

    auto* away = new CScreen(f.name + "Away");
    RegisterScreen(away);
    f.dir.Write("Layout/" + f.name + ".TXT", "Name=ButOk,XPOS=40\n");
    SwitchScreen(away->GetName(), "", ""); // away ...
    SwitchScreen(f.name, "", "");          // ... and back: prepared again
    EXPECT_TRUE(f.screen->IsLayoutLoaded());
    EXPECT_EQ(f.button->GetX(), 40);

    f.dir.Write("Layout/" + f.name + ".TXT", "Name=ButOk,XPOS=70\n");
    // Already loaded, so the rewritten XPOS=70 must not be applied.
    f.screen->LoadLayoutFile(); // read once only
    EXPECT_EQ(f.button->GetX(), 40);
}

TEST(LayoutFile, LongLinesAreReadInPiecesThatNeedTheirOwnName)
{
    // The prefix "Name=ButOk,XPOS=30," is 19 characters, so 235 padding characters end the first
    // piece exactly at 254, where the second "Name=ButOk" begins its own piece.
    std::string first = "Name=ButOk,XPOS=30," + std::string(254 - 19, 'Z');
    ASSERT_EQ(first.size(), 254u);
    std::string second = "Name=ButOk,YPOS=60";
    std::string third = "XPOS=99"; // a piece without a name of its own is ignored
    LayoutFixture f(first + second + "\n" + std::string(254, 'Q') + third + "\n");
    f.screen->LoadLayoutFile();
    EXPECT_EQ(f.button->GetX(), 30);
    EXPECT_EQ(f.button->GetY(), 60);
    EXPECT_EQ(g_LayoutLines.count("ButOk"), 2u);
}

TEST(LayoutFile, ObjectsOutsideTheLayoutKeepTheirPlace)
{
    struct Fixed : RecordingObject {
        // Named "ButOk" like the button but marked outside the layout, so the line for that name
        // must move only the button.
        Fixed() : RecordingObject("ButOk", 1, 2, 3, 4) { m_InLayout = false; }
    };
    LayoutFixture f("Name=ButOk,XPOS=100\nName=Inner,XPOS=7\n");
    auto* fixed = new Fixed;
    auto* inner = new RecordingObject("Inner");
    fixed->AddChild(inner);
    f.screen->AddChild(fixed);
    f.screen->LoadLayoutFile();
    EXPECT_EQ(fixed->GetX(), 1);
    EXPECT_EQ(inner->GetX(), 7); // children still take theirs
    EXPECT_EQ(f.button->GetX(), 100);
}

TEST(LayoutFile, SavedLayoutReadsBackTheSamePlaces)
{
    LayoutFixture f("Name=ButOk,XPOS=11,YPOS=12,WIDTH=13,HEIGHT=14,NEXTTAB=A,PREVTAB=B\n");
    f.screen->LoadLayoutFile();
    f.screen->SaveLayoutFile();
    // Built with no text, so its only layout file is the copy made below.
    LayoutFixture g("");
    // Read the saved file as the second screen's layout.
    std::filesystem::create_directories(g.dir.Path() / "Layout");
    std::filesystem::copy_file(f.dir.Path() / "Layout" / (f.name + ".TXT"),
                               g.dir.Path() / "Layout" / (g.name + ".TXT"));
    g.screen->LoadLayoutFile();
    EXPECT_EQ(g.button->GetX(), 11);
    EXPECT_EQ(g.button->GetHeight(), 14);
    EXPECT_EQ(g.button->GetPrevTab(), "B");
}
