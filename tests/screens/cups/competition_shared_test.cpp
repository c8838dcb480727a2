// The local dates and the local-copy codec that the competition screens share.
#include "platform/wad_archive.h"
#include "screens/competition/local_copy.h"
#include "screens/competition/local_time.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the test in one time zone and puts the previous one back.
class CupsZone {
public:
    explicit CupsZone(const char* zone)
    {
        // Whether TZ was set at all is recorded, so the destructor can remove it instead of
        // leaving it set to an empty value.
        if (const char* old = std::getenv("TZ")) m_Old = old, m_Had = true;
        setenv("TZ", zone, 1);
        // tzset makes the C library read TZ again; without it, later local-time calls could keep
        // the old zone.
        tzset();
    }
    ~CupsZone()
    {
        if (m_Had) setenv("TZ", m_Old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_Old;
    bool m_Had = false;
};

std::tm Day(int year, int month, int day)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // With tm_isdst at -1, mktime decides daylight saving itself. mktime also normalises
    // overflowing days, so 28 February plus 6 becomes 6 March.
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return tm;
}

} // namespace

TEST(CupsLocalTime, WeekRangeCrossesMonthAndYearEnds)
{
    CupsZone zone("UTC");
    struct Case {
        int year, month, day;
        bool longForm;
        const char* text;
    } cases[] = {
        {2003, 2, 28, true, "28th - 6th March 2003"},
        {2002, 12, 29, true, "29th - 4th January 2003"},
        {2003, 3, 1, true, "1st - 7th March 2003"},
        {2003, 3, 16, true, "16th - 22nd March 2003"},
        {2003, 3, 17, false, "17th - 23rd"},
        {2003, 3, 5, false, "5th - 11th"},
        {2003, 3, 25, false, "25th - 31st"},
        {2003, 3, 7, false, "7th - 13th"},
    };
    for (const Case& c : cases) {
        std::tm first = Day(c.year, c.month, c.day);
        EXPECT_EQ(FormatWeekRange(first, c.longForm), c.text) << c.day << "/" << c.month;
        // FormatWeekRange changes its argument to the week's last day.
        EXPECT_EQ(first.tm_mday, Day(c.year, c.month, c.day + 6).tm_mday) << "left at the last day";
    }
}

TEST(CupsLocalTime, MidnightAndTextsFollowTheLocalZone)
{
    {
        CupsZone zone("UTC");
        EXPECT_EQ(ShortDateText(1015340400), "05/03/02");
        EXPECT_EQ(ClockText(1015340400), "15:00");
        // Local midnight in UTC is 1015340400 minus the 15 hours shown by ClockText: 1015340400 -
        // 54000 = 1015286400.
        EXPECT_EQ(LocalMidnight(1015340400), 1015286400);
    }
    {
        // A week moved across the spring clock change stays on local midnight.
        CupsZone zone("Europe/London");
        const time_t start = 1048896000; // 29 March 2003, 00:00 GMT
        std::tm week = LocalTime(start);
        week.tm_mday += 7;
        // Seven days of 86400 seconds would give 1049500800. Local clocks move forward an hour
        // that week, so the next local midnight comes 3600 seconds sooner, at 1049497200.
        EXPECT_EQ(MakeLocalTime(week), 1049497200);
        // Thirteen hours into that day still maps back to the same local midnight.
        EXPECT_EQ(LocalMidnight(1049497200 + 13 * 3600), 1049497200);
    }
}

TEST(CupsLocalTime, TheClockCanBeReplacedAndRestored)
{
    SetCurrentTimeSource([] { return time_t {1031060820}; });
    EXPECT_EQ(CurrentTime(), 1031060820);
    // A null source puts back the real clock, which reads later than the fixed value.
    SetCurrentTimeSource(nullptr);
    EXPECT_GT(CurrentTime(), 1031060820);
}

TEST(CupsLocalCopy, FieldsSurviveTheRoundTrip)
{
    struct Case {
        std::vector<std::string> fields;
        const char* text;
        std::vector<std::string> back;
    } cases[] = {
        {{"Tarnwick Rovers", "", "12"}, "Tarnwick Rovers~ ~12~", {"Tarnwick Rovers", "", "12"}},
        {{"a~b", "two\r\nlines"}, "a b~two  lines~", {"a b", "two  lines"}},
        {{}, "", {}},
        {{"", ""}, " ~ ~", {"", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinLocalCopyFields(c.fields), c.text);
        EXPECT_EQ(SplitLocalCopyFields(c.text), c.back) << c.text;
    }
}

TEST(CupsLocalCopy, ReaderTakesRunsOfSeparatorsAndLineEnds)
{
    const std::vector<std::string> expected = {"one", "two", "", "three"};
    // A run of '~' reads as one separator, and the trailing line end adds no field.
    EXPECT_EQ(SplitLocalCopyFields("one~~~two~ ~three~\r\n"), expected);
    EXPECT_EQ(SplitLocalCopyFields("~~one~two~ ~three"), expected) << "a copy cut short keeps its last field";
}

TEST(CupsLocalCopy, FileIsReplacedWholeAndAMissingOneIsReported)
{
    TempDir dir;
    // g_BaseDir is a fixed char array. It is saved, pointed at the temporary folder with a
    // trailing slash, and copied back at the end.
    char oldBase[sizeof g_BaseDir];
    std::memcpy(oldBase, g_BaseDir, sizeof g_BaseDir);
    std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s/", dir.Path().string().c_str());
    std::filesystem::create_directories(dir.Path().string() + "/Data");

    std::vector<std::string> fields;
    // Paths use backslashes and resolve under g_BaseDir. A file that does not exist yet makes
    // ReadLocalCopy return false.
    EXPECT_FALSE(ReadLocalCopy("Data\\MYNEWS.TXT", fields));

    ASSERT_TRUE(WriteLocalCopy("Data\\MYNEWS.TXT", {"first", "", "x"}));
    ASSERT_TRUE(WriteLocalCopy("Data\\MYNEWS.TXT", {"second"}));
    std::ifstream in(dir.Path().string() + "/Data/MYNEWS.TXT", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The second write replaces the whole file instead of appending to the first.
    EXPECT_EQ(bytes.str(), "second~");
    ASSERT_TRUE(ReadLocalCopy("Data\\MYNEWS.TXT", fields));
    EXPECT_EQ(fields, std::vector<std::string> {"second"});
    size_t files = 0;
    // The folder must hold only the target file once the writes are done.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path().string() + "/Data")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    // A folder that cannot be written keeps no half file and reports the failure.
    EXPECT_FALSE(WriteLocalCopy("Missing\\MYNEWS.TXT", {"x"}));
    std::memcpy(g_BaseDir, oldBase, sizeof g_BaseDir);
}
