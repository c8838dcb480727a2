// Rebuilding the home screen's directory of managers for 1,000 managers online: a record
// look-up per manager and club and four widgets per row, then the list arranged. Goal: under
// 10 ms a rebuild.
#include "data/user_data.h"
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/wad_archive.h"
#include "platform/window.h"
#include "screens/club/home_screen.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kManagers = 1000;

CHomeScreen* SetUpHome()
{
    static CHomeScreen* home = nullptr;
    if (home != nullptr) return home;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    g_FullScreen = 0;
    EnterBenchGameDir();
    CreateRenderWindow(800, 600);
    auto* buffer = new CSurface;
    buffer->Create(800, 600, GetDisplayFormat());
    SetBackBuffer(buffer);

    CUserData* store = GetUserData();
    for (int i = 0; i < kManagers; ++i) {
        const std::string id = std::to_string(1000 + i);
        const std::string club = std::to_string(5000 + i);
        auto* manager = MakeRecord<CManagerData>(id);
        manager->ID = id;
        manager->NAME = "Manager " + id;
        manager->TEAM = club;
        manager->ChatState = "-";
        store->ManagerList.Add(manager, id);
        auto* team = MakeRecord<CTeamData>(club);
        team->ID = club;
        team->NAME = "Club " + club;
        team->NATIONALITY = "51";
        store->TeamList.Add(team, club);
        store->General.OnlineManagers.push_back(id);
    }
    store->General.MyManager = store->ManagerList.Find("1000");
    home = new CHomeScreen;
    RegisterScreen(home);
    SwitchScreen("HomeScr", "", "");
    return home;
}

void BM_HomeDirectoryRebuild(benchmark::State& state)
{
    CHomeScreen* home = SetUpHome();
    CGeneralData& general = GetUserData()->General;
    for (auto _ : state) {
        {
            CRecordLock hold(general);
            general.WhoChanged = true;
        }
        home->Update();
        // The end of the main-loop pass, where the old rows are deleted.
        DeleteDeferredObjects();
    }
    state.counters["rows"] = static_cast<double>(home->GetDirectoryIds().size() - 1);
}
BENCHMARK(BM_HomeDirectoryRebuild)->Unit(benchmark::kMillisecond);

} // namespace
