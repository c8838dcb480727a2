// Rebuilding the first-team screen's rows and shirts for a squad of 40, as every move, formation
// step and undo does: three lists of seven cells a player, eleven markers, the pitch layout and
// a redraw of the screen into the back buffer. Goal: under 5 ms a refresh.
#include "data/club_records.h"
#include "data/offline_copies.h"
#include "platform/offline.h"
#include "screens/club/first_team_screen.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kSquad = 40;

CFirstTeamScreen* SetUpScreen()
{
    static CFirstTeamScreen* screen = nullptr;
    if (screen != nullptr) return screen;
    EnterBenchGameDir();
    SetUpBenchDisplay();

    // The own club from the offline copy, so that no server is needed.
    g_OfflineMode = 1;
    g_MyTeam.ID = "10";
    g_MyTeam.NAME = "Tarnwick";
    g_MyTeam.NATIONALITY = "EN";
    g_MyTeam.FORMATION = "442";
    g_MyTeam.STYLE = "AT";
    const char* positions[] = {"GK", "LB", "CD", "CD", "RB", "LM", "CM", "AM", "RM", "ST", "ST"};
    for (int i = 0; i < kSquad; ++i) {
        const int id = 1000 + i;
        auto* player = new CPlayerData(std::to_string(id));
        player->ID = std::to_string(id);
        player->NAME = "Player " + std::to_string(i);
        player->POSITION = positions[i % 11];
        player->SQUAD_NUMBER = std::to_string(i + 1);
        player->SKILL = "70";
        player->CONDITION = "95";
        player->FORM = "7";
        player->EU_STATUS = i % 3 ? "Y" : "N";
        g_MyTeam.PlayerIDs.push_back(id);
        g_MyTeam.Players[id] = player;
        g_MyTeam.PLAYERS += (i ? " " : "") + player->ID;
    }
    screen = new CFirstTeamScreen();
    RegisterScreen(screen);
    ChangeScreenNow("FirstTeamScr");
    screen->Show();
    return screen;
}

void BM_FirstTeamRefreshLists(benchmark::State& state)
{
    CFirstTeamScreen* screen = SetUpScreen();
    for (auto _ : state) {
        screen->RefreshLists();
        // The main loop frees the old rows at the end of its pass.
        DeleteDeferredObjects();
    }
    state.counters["rows"] = kSquad;
}
BENCHMARK(BM_FirstTeamRefreshLists)->Unit(benchmark::kMillisecond);

} // namespace
