// The lobby's display texts: search-row fields, option lists and the manager-status lines.
#include "screens/login/boot_room_screen.h"

#include "platform/tokenizer.h"
#include "screens/shared/date_text.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

// The value is in thousands. "950" stays "950K", while "1500" gives 1500/1000 = 1 and 500/100 = 5,
// so "1.5M" with the decimal truncated.
std::string BootRoomBudgetText(const std::string& budget)
{
    const int thousands = StringToInt(budget);
    if (thousands < 1000) return "\xA3" + budget + "K";
    return "\xA3" + IntToString(thousands / 1000) + "." + IntToString(thousands % 1000 / 100) + "M";
}

std::string BootRoomPositionText(const std::string& position)
{
    return position + DaySuffix(StringToInt(position));
}

// Divisions 1 and 5 have names. Any other n reads as "Division n-1", so "3" gives "Division 2".
std::string BootRoomDivisionText(const std::string& division)
{
    if (division == "1") return "Premier";
    if (division == "5") return "Conference";
    return "Division " + IntToString(ClampToInt(StringToInt(division) - 1LL));
}

// The value falls into five bands of 20: up to 20 gives "1", and 81 and above gives "5". Negative
// values fall in the first band.
std::string BootRoomPopularityDigit(const std::string& popularity)
{
    const int value = StringToInt(popularity);
    if (value <= 20) return "1";
    if (value <= 40) return "2";
    if (value <= 60) return "3";
    if (value <= 80) return "4";
    return "5";
}

namespace {

// Every field between commas, empty ones included, so that names keep the places of their codes.
std::vector<std::string> Fields(const std::string& list)
{
    std::vector<std::string> fields;
    // An empty list has no fields, not one empty field. "a,,b" gives "a", "", "b", and "a," gives
    // "a", "".
    if (list.empty()) return fields;
    size_t start = 0;
    for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(list.substr(start, comma - start));
    fields.push_back(list.substr(start));
    return fields;
}

} // namespace

// Counts only non-empty codes, so "DP,,D1" with n 1 gives "D1". A negative n never reaches 0, so
// it returns "".
std::string BootRoomNthCode(const std::string& codes, int n)
{
    for (const std::string& code : Fields(codes))
        if (!code.empty() && n-- == 0) return code;
    return "";
}

// Each option is written as "," label ", ". For example, codes "10,99" with 99 unnamed give
// ",Gold, ,99, ".
std::string BootRoomCodeOptions(const std::string& codes, const std::map<std::string, std::string>& names)
{
    std::string options;
    for (const std::string& code : Fields(codes)) {
        if (code.empty()) continue;
        auto found = names.find(code);
        // A label of its own for every code keeps the labels in step with the codes.
        const std::string label = found != names.end() && !found->second.empty() ? found->second : code;
        options += "," + label + ", ";
    }
    return options;
}

// Names are matched to codes by position, with empty fields counted, so an empty code drops its
// name as well. A missing or empty name falls back to the code.
std::string BootRoomCalendarOptions(const std::string& codes, const std::string& names)
{
    const std::vector<std::string> codeList = Fields(codes);
    const std::vector<std::string> nameList = Fields(names);
    std::string options;
    for (size_t i = 0; i < codeList.size(); ++i) {
        if (codeList[i].empty()) continue;
        const std::string& name = i < nameList.size() && !nameList[i].empty() ? nameList[i] : codeList[i];
        options += "," + name + ", ";
    }
    return options;
}

namespace {

// Reads the deadline as seconds and formats it in local time as "HH:MM  " followed by the day, its
// suffix and the month name. A deadline with no leading digits gives "".
std::string DecisionTime(const std::string& deadline)
{
    char* end = nullptr;
    const long long seconds = std::strtoll(deadline.c_str(), &end, 10);
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local {};
    if (end == deadline.c_str() || localtime_r(&when, &local) == nullptr) return "";
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%02d  ", local.tm_hour, local.tm_min);
    return clock + IntToString(local.tm_mday) + DaySuffix(local.tm_mday) + " " + g_MonthNames[local.tm_mon];
}

} // namespace

// GELG is the only status whose line includes the decision time, and that time may be empty.
std::string BootRoomStatusText(const std::string& status, const std::string& deadline)
{
    if (status == "UNEM") return "You are currently unemployed, please find a new club to continue.";
    if (status == "ELIG")
        return "Congratulations! You are eligible for promotion to a higher level. Please find a new club to "
               "advance a level. Alternatively, you can continue playing your current game within your current "
               "level by staying with your existing club.";
    if (status == "GELG")
        return "Congratulations! You are eligible for promotion to The Gold World! Please find a new club to "
               "advance to The Gold World. Alternatively, you can continue playing your current game within your "
               "current level by staying with your existing club. You have until " +
               DecisionTime(deadline) + " to make your decision.";
    if (status == "SACK")
        return "Due to consistent poor performance you have been sacked, please find a new club to continue.";
    return "";
}

