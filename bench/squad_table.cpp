// Building the squad screen's table for a 40-player club from the store (800 cells) and
// sorting it by name, as every Show of the screen does. Goal: under 5 ms a build.
#include "data/offline_copies.h"
#include "platform/offline.h"
#include "platform/wad_archive.h"
#include "screens/club/squad_screen.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

constexpr int kPlayers = 40;

CSquadScreen* SetUpSquad()
{
    static CSquadScreen* squad = nullptr;
    if (squad != nullptr) return squad;
    EnterBenchGameDir();
    SetUpBenchDisplay();

    // The club from the offline copy: the table is built the same way, with no server.
    g_OfflineMode = 1;
    static std::deque<CPlayerData> players;
    g_MyTeam.ID = "10";
    for (int i = 0; i < kPlayers; ++i) {
        const std::string id = std::to_string(1000 + i);
        CPlayerData& p = players.emplace_back(id);
        p.ID = id;
        p.NAME = "Player " + std::to_string((i * 37) % 101);
        p.POSITION = "CM AM";
        p.SQUAD_NUMBER = std::to_string(i + 1);
        for (std::string* field : {&p.SKILL, &p.CONDITION, &p.FORM, &p.PASSING, &p.SHOOTING,
                                   &p.TACKLING, &p.DRIBBLING, &p.HEADING, &p.SPEED, &p.STAMINA,
                                   &p.STRENGTH, &p.COMMITMENT, &p.INFLUENCE, &p.SETPLAYS,
                                   &p.SHOTSTOPPING, &p.POSITIONING, &p.CROSSES})
            *field = std::to_string((i * 13) % 99);
        g_MyTeam.PLAYERS += (i ? " " : "") + id;
        g_MyTeam.Players[1000 + i] = &p;
    }
    squad = new CSquadScreen;
    RegisterScreen(squad);
    return squad;
}

void BM_SquadBuildAndSortByName(benchmark::State& state)
{
    CSquadScreen* squad = SetUpSquad();
    for (auto _ : state) {
        squad->FillList();
        squad->GetTable()->SortByColumn(1, false, false, false);
        // The end of the main-loop pass, where the old rows are deleted.
        DeleteDeferredObjects();
    }
    state.counters["rows"] = squad->GetTable()->GetChildCount() / CSquadScreen::kColumns;
}
BENCHMARK(BM_SquadBuildAndSortByName)->Unit(benchmark::kMillisecond);

} // namespace
