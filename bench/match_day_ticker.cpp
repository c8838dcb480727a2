// One frame of the match-day screen while its ticker reveals a character, with 200 commentary
// lines in the list: the ticker step, its redraw and the children's update. Goal: under 2 ms.
#include "data/club_records.h"
#include "data/offline_copies.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "screens/match/match_day_screen.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 200;

// Every reading is two seconds on, so no stop after a sentence mark holds the ticker.
uint32_t RunningClock()
{
    static uint32_t now = 0;
    return now += 2000;
}

CMatchDayScreen* SetUpScreen()
{
    static CMatchDayScreen* screen = nullptr;
    if (screen != nullptr) return screen;
    SetUpBenchDisplay();
    g_Model = 2;
    g_OfflineMode = 1;
    g_MyTeam.ID = "10";
    g_MyTeam.NAME = "Tarnwick";
    SetTimeSourceForTests(&RunningClock);
    screen = new CMatchDayScreen();
    RegisterScreen(screen);
    ChangeScreenNow("MatchDayScr");
    screen->Show();
    for (int n = 0; n < kLines; ++n) screen->AddEventLine("\n" + std::to_string(n) + "Minutes\nA line.");
    return screen;
}

void BM_MatchDayTickerFrame(benchmark::State& state)
{
    CMatchDayScreen* screen = SetUpScreen();
    const std::string line(4000, 'x');
    screen->AddEventLine(line);
    int revealed = 0;
    for (auto _ : state) {
        if (++revealed == static_cast<int>(line.size())) {
            state.PauseTiming();
            screen->AddEventLine(line);
            revealed = 0;
            state.ResumeTiming();
        }
        screen->Update();
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_MatchDayTickerFrame)->Unit(benchmark::kMillisecond);

} // namespace
