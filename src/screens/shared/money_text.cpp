#include "screens/shared/money_text.h"

#include "platform/tokenizer.h"

#include <cstdio>

std::string FormatThousands(const std::string& thousands)
{
    std::string digits = thousands;
    if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
    return "\xA3" + digits + ",000";
}

std::string TransferValueText(const std::string& thousands)
{
    const int value = StringToInt(thousands);
    if (value < 1000) return "\xA3" + thousands + ",000";
    char rest[8];
    std::snprintf(rest, sizeof rest, "%03d", value % 1000);
    return "\xA3" + IntToString(value / 1000) + "," + rest + ",000";
}
