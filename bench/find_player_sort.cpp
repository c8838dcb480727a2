// Sorting the find-player screen's result list of 1,000 rows (eight cells each, as a reply
// fills them) by a column button, including re-arranging the cells: money, number and text
// columns, each sort starting from the order of another column (as after the previous
// click). Goal: the table sort's, under 5 ms a sort.
#include "platform/offline.h"
#include "platform/wad_archive.h"
#include "screens/club/find_player_screen.h"
#include "ui/list_box.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int kRows = 1000;

CListBox* MakeResults()
{
    static CListBox* results = [] {
        // An install directory of its own, so that picture look-ups search a small folder.
        static char base[] = "/tmp/tarnwick-bench-XXXXXX";
        if (::mkdtemp(base) != nullptr) std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s/", base);
        SetUpBenchDisplay();
        auto* box = new CListBox("Results", "", CFindPScreen::kColumns, CColour(0x80FFFFFFu));
        box->SetHeight(212);
        std::mt19937 random(11);
        const char* positions[] = {"GK", "CD", "CM", "ST"};
        for (int r = 0; r < kRows; ++r) {
            CFindPlayerRow row;
            row.id = std::to_string(5000 + r);
            row.name = "Player " + std::to_string(random() % 100000);
            row.teamId = std::to_string(random() % 60);
            row.age = std::to_string(16 + random() % 20);
            row.price = std::to_string(random() % 60000);
            row.skill = std::to_string(random() % 100);
            row.attribute = std::to_string(random() % 100);
            row.club = "Club " + row.teamId;
            row.position = positions[random() % 4];
            row.eu = random() % 2 == 0;
            AddFindPlayerRow(box, row);
        }
        box->Arrange(0, 0);
        return box;
    }();
    return results;
}

void Sort(benchmark::State& state, int column)
{
    CListBox* results = MakeResults();
    const int other = column == 0 ? 3 : 0;
    bool descending = true;
    for (auto _ : state) {
        state.PauseTiming();
        SortFindPlayerResults(results, other, descending);
        state.ResumeTiming();
        SortFindPlayerResults(results, column, descending);
        descending = !descending;
        benchmark::DoNotOptimize(results->GetChild(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ResultsByPrice(benchmark::State& state)
{
    Sort(state, 7);
}
void BM_ResultsBySkill(benchmark::State& state)
{
    Sort(state, 3);
}
void BM_ResultsByName(benchmark::State& state)
{
    Sort(state, 0);
}

BENCHMARK(BM_ResultsByPrice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsBySkill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsByName)->Unit(benchmark::kMillisecond);

} // namespace
