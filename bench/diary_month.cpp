// The diary's month page online: a rebuild of a 31-day month that merges 58 fixture rows into
// the season's two events (60 events in all), goal under 3 ms; and the call that every frame
// makes while nothing new has arrived, goal under 20 microseconds.
#include "bench_display.h"
#include "data/rows.h"
#include "data/user_data.h"
#include "platform/files.h"
#include "screens/competition/diary_screen.h"
#include "screens/login/login_globals.h"
#include "ui/list_box.h"
#include "ui/screen_object.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 1 March 2002, 00:00 UTC.
constexpr long long kMarch2002 = 1014940800;

// The built game directory's pictures and fonts, as the client has them.
CShowDiary& Screen()
{
    static CShowDiary* screen = [] {
        setenv("TZ", "UTC", 1);
        EnterBenchGameDir();
        g_OfflineMode = 0;
        return new CShowDiary; // lives until the process ends
    }();
    return *screen;
}

// March 2002 of club 10: a season that begins and ends in the month, four cups without rounds.
void ShowMarch(CShowDiary& screen)
{
    CGameInfoRecord info;
    info.PRE_SEASON_TIMES = std::to_string(kMarch2002 + 3600);
    info.CLOSE_SEASON_TIMES = std::to_string(kMarch2002 + 30 * 86400);
    std::vector<CTournamentRecord> cups(4);
    screen.SetMonthForTests("10", 2, 2002, info, cups);
}

void PushFixtures(int count)
{
    std::vector<CFixturesRecord> rows;
    for (int i = 0; i < count; ++i) {
        // Every third a cup tie of round 3, the others league matches; spread over the month
        // out of order, two a day, home and away in turn.
        const bool cup = i % 3 == 0;
        const bool home = i % 2 == 0;
        const std::string other = std::to_string(20 + i);
        const std::string own = "10";
        rows.push_back(CFixturesRecord {std::to_string(500 + i), std::string(cup ? "EN" : "D1"),
                                        std::string(cup ? "3" : ""),
                                        std::to_string(kMarch2002 + ((i * 17) % 29 + 1) * 86400 + 15 * 3600 + i),
                                        home ? own : other, home ? other : own, std::string("OK"), std::string()});
    }
    CFixturesData& fixtures = GetUserData()->Fixtures;
    fixtures.Lock();
    fixtures.Rows.insert(fixtures.Rows.end(), rows.begin(), rows.end());
    fixtures.Unlock();
}

void BM_RebuildMonth(benchmark::State& state)
{
    CShowDiary& screen = Screen();
    for (auto _ : state) {
        state.PauseTiming();
        // The main loop frees the cells of the last rebuild at the end of its pass.
        DeleteDeferredObjects();
        ShowMarch(screen);
        PushFixtures(58);
        state.ResumeTiming();
        screen.RenderDiaryMonth();
        benchmark::DoNotOptimize(screen.GetEventList()->GetChild(0));
    }
    if (screen.GetEvents().size() != 60) state.SkipWithError("the month does not hold 60 events");
}

void BM_NothingNew(benchmark::State& state)
{
    CShowDiary& screen = Screen();
    ShowMarch(screen);
    PushFixtures(58);
    screen.RenderDiaryMonth();
    for (auto _ : state) {
        screen.RenderDiaryMonth();
        benchmark::DoNotOptimize(screen.IsBusy());
    }
    if (screen.IsBusy()) state.SkipWithError("a call without news still rebuilt");
}

BENCHMARK(BM_RebuildMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingNew)->Unit(benchmark::kMicrosecond);

} // namespace
