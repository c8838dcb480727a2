// The lobby's search-row texts for numbers at and beyond the ends of an int, as a registry
// server may send them: each is shown, none overflows.
#include "screens/login/boot_room_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(BootRoomTexts, ExtremeNumbersGiveTextsWithoutOverflow)
{
    struct Case {
        const char* number;
        const char* division, *position, *budget, *popularity;
    };
    const Case cases[] = {
        {"2", "Division 1", "2nd", "\xA3" "2K", "1"},
        {"-9999999999", "Division -2147483648", "-9999999999th", "\xA3" "-9999999999K", "1"},
        {"-2147483648", "Division -2147483648", "-2147483648th", "\xA3" "-2147483648K", "1"},
        {"-2147483647", "Division -2147483648", "-2147483647th", "\xA3" "-2147483647K", "1"},
        {"2147483647", "Division 2147483646", "2147483647th", "\xA3" "2147483.6M", "5"},
        {"99999999999", "Division 2147483646", "99999999999th", "\xA3" "2147483.6M", "5"},
        {"", "Division -1", "th", "\xA3K", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BootRoomDivisionText(c.number), c.division) << c.number;
        EXPECT_EQ(BootRoomPositionText(c.number), c.position) << c.number;
        EXPECT_EQ(BootRoomBudgetText(c.number), c.budget) << c.number;
        EXPECT_EQ(BootRoomPopularityDigit(c.number), c.popularity) << c.number;
    }
}

} // namespace
