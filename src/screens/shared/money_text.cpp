#include "screens/shared/money_text.h"

#include "platform/tokenizer.h"

#include <cstdio>

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + string here.
std::string Pounds(const std::string& amount)
{
    std::string text(1, '\xA3');
    text += amount;
    text += ",000";
    return text;
}

} // namespace

std::string FormatThousands(const std::string& thousands)
{
    if (IsBlank(thousands)) return {}; // no amount: no pound sign and zeros
    std::string digits = thousands;
    // A sign is no digit: "-123" keeps no comma after its sign.
    const size_t sign = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    if (digits.size() > 3 + sign) digits.insert(digits.size() - 3, ",");
    return Pounds(digits);
}

std::string TransferValueText(const std::string& thousands)
{
    if (IsBlank(thousands)) return {};
    const int value = StringToInt(thousands);
    if (value < 1000) return Pounds(thousands);
    char rest[8];
    std::snprintf(rest, sizeof rest, "%03d", value % 1000);
    return Pounds(IntToString(value / 1000) + "," + rest);
}

std::string CountInThousands(const std::string& thousands)
{
    if (IsBlank(thousands)) return {};
    return thousands + ",000";
}
