// The league tables screen working offline: the rebuild of five divisions of 24 rows from the
// kept text, and writing and reading "Data\MYTABLES.TXT". Goal: rebuild plus both file
// passes under 5 ms.
#include "bench_display.h"
#include "screens/competition/local_copy.h"
#include "screens/competition/tables_screen.h"
#include "ui/list_box.h"
#include "ui/screen_object.h"

#include "platform/files.h"
#include "platform/wad_archive.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void FillTables(CLeagueTablesText& text)
{
    for (int d = 0; d < CLeagueTablesText::kDivisions; ++d) {
        for (int r = 0; r < CLeagueTablesText::kRows; ++r) {
            text.m_TablePosition[d][r] = std::to_string(r + 1);
            text.m_TableClub[d][r] = "Club " + std::to_string(d * 100 + r) + " Athletic";
            text.m_TablePlayed[d][r] = std::to_string(30);
            text.m_TableWon[d][r] = std::to_string(20 - r / 2);
            text.m_TableDrawn[d][r] = std::to_string(5);
            text.m_TableLost[d][r] = std::to_string(5 + r / 2);
            text.m_TableFor[d][r] = std::to_string(60 - r);
            text.m_TableAgainst[d][r] = std::to_string(20 + r);
            text.m_TablePoints[d][r] = std::to_string(65 - r);
            text.m_TableForm[d][r] = std::string(6, 'W');
        }
        for (int p = 0; p < CLeagueTablesText::kPlaces; ++p) {
            const std::string player = "Player " + std::to_string(p), club = "Club " + std::to_string(p);
            text.m_OffenderName[d][p] = player;
            text.m_ScorerName[d][p] = player;
            text.m_OffenderTeam[d][p] = club;
            text.m_ScorerTeam[d][p] = club;
            text.m_OffenderYellow[d][p] = std::to_string(3);
            text.m_OffenderRed[d][p] = std::to_string(1);
            text.m_ScorerCupGoals[d][p] = std::to_string(2);
            text.m_ScorerLeagueGoals[d][p] = std::to_string(10);
            text.m_ScorerTotalGoals[d][p] = std::to_string(12);
        }
    }
}

// The built game directory's pictures and fonts, as the client has them. The copy is written to a folder of its own.
CTablesScreen& Screen()
{
    static CTablesScreen* screen = [] {
        EnterBenchGameDir();
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "tarnwick_bench_tables";
        std::filesystem::create_directories(base / "Data");
        std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s/", base.string().c_str());
        auto* tables = new CTablesScreen; // lives until the process ends
        FillTables(*tables);
        return tables;
    }();
    return *screen;
}

void BM_OfflineRebuild(benchmark::State& state)
{
    CTablesScreen& screen = Screen();
    for (auto _ : state) {
        screen.RebuildFromText();
        benchmark::DoNotOptimize(screen.GetDivisionList(4)->GetChild(239));
        // The old rows go at the end of the pass, as the main loop deletes them.
        DeleteDeferredObjects();
    }
    state.SetItemsProcessed(state.iterations() * 5 * 24);
}

void BM_RebuildWriteAndRead(benchmark::State& state)
{
    CTablesScreen& screen = Screen();
    for (auto _ : state) {
        // Values read back keep their separator's blank; start every pass from the same text.
        state.PauseTiming();
        FillTables(screen);
        state.ResumeTiming();
        screen.RebuildFromText();
        // What leaving the screen writes once whole replies have come.
        WriteLocalCopy("Data\\MYTABLES.TXT", TablesFileFields(screen));
        screen.LoadTablesFile();
        DeleteDeferredObjects();
        benchmark::DoNotOptimize(screen.m_ScorerTotalGoals[4][14].data());
    }
}

BENCHMARK(BM_OfflineRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildWriteAndRead)->Unit(benchmark::kMillisecond);

} // namespace
