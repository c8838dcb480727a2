#include "screens/shared/number_text.h"

#include "platform/tokenizer.h"

#include <climits>
#include <cstdio>

int ClampToInt(long long value)
{
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

std::string ThousandGroupsText(int value)
{
    if (value < 0) return IntToString(value);
    char text[32];
    std::snprintf(text, sizeof text, "%d,%03d", value / 1000, value % 1000);
    return text;
}
