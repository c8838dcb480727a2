// Sorting a table list of 1,000 rows by one column, including re-arranging the cells, as the
// squad and player screens do when a column heading is clicked: each sort starts from the
// order of another column (as after the previous click), with tracing off. Goal: under 5 ms.
#include "ui/data_text.h"
#include "ui/list_box.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 6;

// Name, position, age, value in pounds, wage, skill: texts as the screens fill them.
CTableListBox* MakeTable()
{
    static CTableListBox* table = [] {
        auto* box = new CTableListBox("Squad", "", kColumns, CColour(0u));
        box->SetHeight(400);
        std::mt19937 random(7);
        const char* positions[] = {"GK", "DF", "MF", "FW"};
        for (int r = 0; r < kRows; ++r) {
            // Appended in place: "text" + a temporary trips a false -Wrestrict in GCC 12 at -O3.
            std::string value = "\xA3";
            value += std::to_string(random() % 20000);
            value += ",";
            value += std::to_string(100 + random() % 900);
            value += ",000";
            std::string wage = "\xA3";
            wage += std::to_string(random() % 90);
            wage += ",000";
            std::string texts[kColumns] = {
                "Player " + std::to_string(random() % 100000),
                positions[random() % 4],
                std::to_string(16 + random() % 20),
                value,
                wage,
                std::to_string(random() % 100),
            };
            for (int c = 0; c < kColumns; ++c)
                box->AddChild(new CMenuText("Cell" + std::to_string(r * kColumns + c), texts[c], 80, 20,
                                            CColour(0xFF204060u), ""));
        }
        box->Arrange(0, 0);
        return box;
    }();
    return table;
}

// Before each timed sort the rows are put in the order of another column (untimed), so every
// sort really reorders them.
void Sort(benchmark::State& state, int column, bool numeric, bool currency)
{
    CTableListBox* table = MakeTable();
    const int other = column == 0 ? 5 : 0;
    bool descending = false;
    for (auto _ : state) {
        state.PauseTiming();
        table->SortByColumn(other, descending, other == 5, false);
        state.ResumeTiming();
        table->SortByColumn(column, descending, numeric, currency);
        descending = !descending;
        benchmark::DoNotOptimize(table->GetChild(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortByText(benchmark::State& state)
{
    Sort(state, 0, false, false);
}
void BM_SortByNumber(benchmark::State& state)
{
    Sort(state, 2, true, false);
}
void BM_SortByMoney(benchmark::State& state)
{
    Sort(state, 3, true, true);
}

BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByMoney)->Unit(benchmark::kMillisecond);

} // namespace
