// The diary's month from server lines: the calendar ("GAMEINFO" season times), the four cups
// ("TOURNAMENT" rounds, names and times), the own club ("INIT"), its next match ("NEXTMATCH"),
// and the month's "FIXTURES" and "RESULTS", merged and laid out as the diary does. The month
// shown is that of the first pre-season time, so that the input's times can fall inside it.
#include "diary_fixture.h"
#include "screens/competition/local_time.h"
#include "server_lines.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CShowDiary* diary = fuzz::MakeDiary();

    fuzz::FeedServerLines(fuzz::Text(data, size));
    CUserData* store = GetUserData();
    const CGameInfoRecord info = store->GameInfo.Record;
    const std::vector<CTournamentRecord> cups(store->Tournament.Rows.begin(), store->Tournament.Rows.end());
    store->Tournament.Rows.clear();

    CTokenizer first(info.PRE_SEASON_TIMES, " ");
    const std::tm when = LocalTime(static_cast<time_t>(StringToInt(first.NextToken())));
    const int year = when.tm_year + 1900 >= 1970 ? when.tm_year + 1900 : 2001;
    diary->SetMonthForTests(store->General.TeamID, when.tm_mon, year, info, cups);
    diary->RenderDiaryMonth();

    // Only the month's events are kept, and each day's first row lies inside the list.
    const long long start = diary->GetWindowStart();
    const long long end = start + 31LL * CShowDiary::kDaySeconds;
    for (const CFixturesRecord& event : diary->GetEvents()) {
        const long long t = StringToInt(event.TIME);
        if (t < start || t > end) std::abort();
    }
    const int rows = diary->GetEventList()->GetChildCount();
    for (int day = 0; day < 31; ++day)
        if (diary->GetDayFirstRow()[day] < 0 || diary->GetDayFirstRow()[day] > rows) std::abort();

    fuzz::EmptyStore();
    return 0;
}
