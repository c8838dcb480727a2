// The lobby's texts from registry server lines: club search rows (division, position, budget
// and popularity), the manager's status line, and the level, division and calendar lists.
#include "screens/login/boot_room_screen.h"
#include "server_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Counts how often c occurs in text; here it counts the commas of an options text.
size_t Count(const std::string& text, char c)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

// The options text holds two commas per non-empty code: ",label, ".
void CheckOptions(const std::string& codes, const std::string& options)
{
    // Counts the non-empty pieces between commas: for "A,,B" the pieces are "A", "" and "B", so
    // filled is 2 and the options text must hold 4 commas.
    size_t filled = 0, start = 0;
    for (;;) {
        const size_t comma = codes.find(',', start);
        const std::string code = codes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        filled += !code.empty();
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (codes.empty()) filled = 0;
    if (Count(options, ',') != 2 * filled) std::abort();
    // The n-th code must skip empty pieces: for "A,,B", codes 0 and 1 are non-empty and
    // comma-free, and code 2 is empty.
    for (int n = 0; n < static_cast<int>(filled); ++n) {
        const std::string code = BootRoomNthCode(codes, n);
        if (code.empty() || code.find(',') != std::string::npos) std::abort();
    }
    if (!BootRoomNthCode(codes, static_cast<int>(filled)).empty()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input becomes server lines that fill the user data store read below.
    fuzz::FeedServerLines(fuzz::Text(data, size));
    CUserData* store = GetUserData();

    for (const CMetaClubSearchResultRecord& row : store->MetaClubSearchResult.Rows) {
        const std::string division = BootRoomDivisionText(row.Division);
        if (division != "Premier" && division != "Conference" && division.rfind("Division ", 0) != 0) std::abort();
        const std::string position = BootRoomPositionText(row.Position);
        // A position text is the raw position with exactly two characters appended.
        if (position.rfind(row.Position, 0) != 0 || position.size() != row.Position.size() + 2) std::abort();
        if (BootRoomBudgetText(row.BUDG).rfind("\xA3", 0) != 0) std::abort();
        // Popularity must map any POP value to a single digit from 1 to 5.
        const std::string digit = BootRoomPopularityDigit(row.POP);
        if (digit.size() != 1 || digit[0] < '1' || digit[0] > '5') std::abort();
    }
    const CMetaManagerInfoRecord& info = store->MetaManagerInfo.Record;
    // The status text is only built, not checked; it must simply not fail on any fields.
    BootRoomStatusText(info.STAT, info.EXDT);

    const std::string levels = store->MetaAvailableLayers.Record.PYRA;
    CheckOptions(levels, BootRoomCodeOptions(levels, g_LevelNames));
    const std::string divisions = store->MetaAvailableDivisions.Division;
    CheckOptions(divisions, BootRoomCodeOptions(divisions, g_DivisionNames));
    const CMetaAvailableCalendarsRecord& calendars = store->MetaAvailableCalendars.Record;
    CheckOptions(calendars.CAL, BootRoomCalendarOptions(calendars.CAL, calendars.CAN));

    // Emptying the store keeps one input's records out of the next.
    fuzz::EmptyStore();
    return 0;
}
