/*
 * Checks that ResolvePath turns backslashes into slashes and matches each component, regardless of
 * case, against the files the test writes, keeping the given spelling where no file matches.
 */
#include "platform/paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(ResolvePath, BackslashesAndCaseAreResolvedAgainstExistingNames)
{
    TempDir dir;
    dir.Write("Layout/HomeScr.TXT", "x");
    dir.Write("data/MyTeam.txt", "y");

    struct Case { const char* given; const char* expected; } cases[] = {
        {"Layout\\HomeScr.TXT", "Layout/HomeScr.TXT"},   // exact spelling
        {"layout\\homescr.txt", "Layout/HomeScr.TXT"},   // every component by case
        {"Data\\MYTEAM.TXT", "data/MyTeam.txt"},
        {"Data\\NEW.TXT", "data/NEW.TXT"},               // new file keeps its spelling
        {"Missing\\Sub\\x.txt", "Missing/Sub/x.txt"},    // nothing matches: unchanged
        {".\\\\Layout\\HomeScr.TXT", ".//Layout/HomeScr.TXT"},
    };
    // The doubled backslash after the dot gives an empty component, which comes out as a doubled
    // slash.
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
}
