// The number and money texts that several screens share: limits and negative numbers.
#include "screens/frame/outbox.h"
#include "screens/match/match_stats_screen.h"
#include "screens/shared/money_text.h"
#include "screens/shared/number_text.h"

#include <gtest/gtest.h>

#include <climits>

// ClampToInt saturates a long long to the int range instead of wrapping. INT_MAX+1 gives INT_MAX,
// and LLONG_MIN gives INT_MIN.
TEST(NumberText, ClampStopsAtTheEndsOfInt)
{
    const struct {
        long long value;
        int stored;
    } cases[] = {
        {0, 0},
        {-7, -7},
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN},
        {static_cast<long long>(INT_MAX) + 1, INT_MAX},
        {static_cast<long long>(INT_MIN) - 1, INT_MIN},
        {1000LL * INT_MAX, INT_MAX},
        {LLONG_MIN, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToInt(c.value), c.stored) << c.value;
}

// Each server text goes through three formatters. Trace "500": attendance gives "0,500", while the
// panel and outbox append ",000". A non-number "x" becomes "0,000" as attendance but stays "x" on
// the panel. Only attendance and outbox clamp "-99999999999" to INT_MIN.
TEST(NumberText, NegativeCountsAndAmountsReadAsPlainNumbers)
{
    const struct {
        const char* server;
        const char* attendance;
        const char* panel;
        const char* outbox;
    } cases[] = {
        {"45012", "45,012", "\xA3" "45,012,000", "45,012,000"},
        {"500", "0,500", "\xA3" "500,000", "500,000"},
        {"-1", "-1", "\xA3" "-1,000", "-01,000"},
        {"-5", "-5", "\xA3" "-5,000", "-05,000"},
        {"-123", "-123", "\xA3" "-123,000", "-123,000"},
        {"-1234", "-1234", "\xA3" "-1,234,000", "-1234,000"},
        {"-2147483648", "-2147483648", "\xA3" "-2147483,648,000", "-2147483648,000"},
        {"2147483647", "2147483,647", "\xA3" "2147483,647,000", "2147483,647,000"},
        {"-99999999999", "-2147483648", "\xA3" "-99999999,999,000", "-2147483648,000"},
        {"x", "0,000", "\xA3" "x,000", "000,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttendanceText(c.server), c.attendance) << c.server;
        EXPECT_EQ(FormatThousands(c.server), c.panel) << c.server;
        EXPECT_EQ(OutboxMoneyText(c.server), c.outbox) << c.server;
    }
    // Below 1000 there is no comma, so -1 stays "-1".
    EXPECT_EQ(ThousandGroupsText(-1), "-1");
    EXPECT_EQ(ThousandGroupsText(1000), "1,000");
}
