// The formats of the player pop-up's lines.
#include "data/lookup.h"
#include "platform/tokenizer.h"
#include "screens/frame/show_player.h"

#include <cstdio>
#include <ctime>

void GetNationalityName(const char* code, std::string* name)
{
    // A look-up never adds an entry to the table.
    const auto it = g_NationalityCodes.find(NationalityCodeKey(code != nullptr ? code : ""));
    *name = it != g_NationalityCodes.end() ? it->second : std::string();
    if (name->empty()) *name = "????";
}

std::string PlayerDateText(const std::string& seconds)
{
    const int value = StringToInt(seconds);
    // The calendar conversion takes no time before 1970.
    if (value < 0) return {};
    const std::time_t when = value;
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100);
    return text;
}

std::string WeightText(const std::string& pounds)
{
    const int w = StringToInt(pounds);
    return IntToString(w / 14) + " st " + IntToString(w % 14) + " lbs";
}

std::string HeightText(const std::string& inches)
{
    const int h = StringToInt(inches);
    return IntToString(h / 12) + " ft " + IntToString(h % 12) + " in";
}
