/*
 * Non-negative values become value/1000, a comma, then a three-digit remainder: 1234567 gives
 * "1234,567".
 */
#include "screens/shared/number_text.h"

#include "platform/tokenizer.h"

#include <cstdio>

std::string ThousandGroupsText(int value)
{
    if (value < 0) return IntToString(value);
    char text[32];
    std::snprintf(text, sizeof text, "%d,%03d", value / 1000, value % 1000);
    return text;
}
