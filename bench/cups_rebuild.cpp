// The cups and fixtures screen taking a burst of replies: 400 result rows put in order into
// the match list, and the rebuild of a list of 300 played matches with their scorers, which
// runs in the one frame after the burst. Goal: each under 16 ms (one frame at 60 Hz).
#include "data/rows.h"
#include "screens/competition/cups_screen.h"
#include "ui/list_box.h"
#include "ui/screen_object.h"

#include "platform/files.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<CResultsRecord> MakeResults(int count)
{
    std::mt19937 random(11);
    std::vector<CResultsRecord> rows;
    for (int i = 0; i < count; ++i) {
        CResultsRecord r;
        r.ID = std::to_string(1000 + i);
        r.DIVISION = "EN";
        r.ROUND = "1 " + std::to_string(1 + random() % 2);
        r.TIME = std::to_string(1015000000 + random() % 600000);
        r.TEAM1 = std::to_string(101 + random() % 16);
        r.TEAM2 = std::to_string(101 + random() % 16);
        r.STATUS = i % 5 == 0 ? "PENS" : "NORMAL";
        r.SCORERS1 = std::to_string(1001 + random() % 40) + " " + std::to_string(1001 + random() % 40);
        r.SCORETIME1 = std::to_string(random() % 5400) + " " + std::to_string(random() % 5400);
        r.SCORETYPE1 = "N N";
        r.SCORERS2 = std::to_string(1001 + random() % 40);
        r.SCORETIME2 = std::to_string(random() % 5400);
        r.SCORETYPE2 = i % 7 == 0 ? "O" : "N";
        r.SCORE1 = "2";
        r.SCORE2 = "1";
        r.PEN1 = "4";
        r.PEN2 = "3";
        rows.push_back(r);
    }
    return rows;
}

CCupsScreen& Screen()
{
    static CCupsScreen* screen = [] {
        EnterBenchGameDir();
        return new CCupsScreen("CupEnglishScr"); // lives until the process ends
    }();
    return *screen;
}

void BM_InsertResults(benchmark::State& state)
{
    const std::vector<CResultsRecord> rows = MakeResults(400);
    CCupsScreen& screen = Screen();
    for (auto _ : state) {
        state.PauseTiming();
        screen.RequestCupData(0);
        DeleteDeferredObjects();
        state.ResumeTiming();
        for (const CResultsRecord& row : rows) screen.InsertMatch(row);
        benchmark::DoNotOptimize(screen.GetMatchList().data());
    }
    state.SetItemsProcessed(state.iterations() * 400);
}

void BM_RebuildPlayedList(benchmark::State& state)
{
    const std::vector<CResultsRecord> rows = MakeResults(300);
    CCupsScreen& screen = Screen();
    screen.RequestCupData(0);
    for (const CResultsRecord& row : rows) screen.InsertMatch(row);
    for (auto _ : state) {
        screen.RebuildShownList();
        benchmark::DoNotOptimize(screen.GetRoundList(0)->GetChild(0));
        // The end of the main-loop pass, where the old rows are deleted.
        DeleteDeferredObjects();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}

BENCHMARK(BM_InsertResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPlayedList)->Unit(benchmark::kMillisecond);

} // namespace
