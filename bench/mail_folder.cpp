// The mail screen with a folder of 1,000 mails: the view that every row click rebuilds (goal:
// under 16 ms, one frame at 60 Hz), and reading and writing the folder's file (goal: under
// 5 ms each).
#include "bench_display.h"
#include "platform/files.h"
#include "platform/wad_archive.h"
#include "screens/competition/mail_screen.h"
#include "screens/login/login_globals.h"
#include "ui/list_box.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kMails = 1000;

std::list<CMailRecord> MakeFolder()
{
    static const char* const kSenders[] = {"Chairman", "League Office", "Physio", "Scout", "77"};
    std::list<CMailRecord> folder;
    for (int n = kMails; n >= 1; --n) {
        CMailRecord m;
        m.FROM = kSenders[n % 5];
        m.SenderShown = m.FROM;
        m.ID = std::to_string(5000 + n);
        m.TIME = std::to_string(1024000000 + 3600 * n);
        m.TO = "14";
        m.SUBJECT = "Report number " + std::to_string(n);
        m.MSG = "Kick-off at [var:KICKTIME] against [var:CLUB].\\n\\nThe squad reports fit and ready; the "
                "coaches ask for an early night.[data:KICKTIME=1024149900][data:CLUB=Stennick Town]";
        m.AcceptID = m.DeclineID = m.CounterID = "-1";
        m.DataNames = "KICKTIME|CLUB|";
        m.DataValues = "1024149900|Stennick Town|";
        m.ListNumber = n;
        m.Opened = n % 3 == 0;
        folder.push_back(m);
    }
    return folder;
}

// The built game directory's pictures and fonts, as the client has them. The folder files go to a folder of
// their own under the system's temporary folder.
CEmailScreen& Screen()
{
    static CEmailScreen* screen = [] {
        EnterBenchGameDir();
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "tarnwick_bench_mail";
        std::filesystem::create_directories(base / "Data");
        std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s/", base.c_str());
        g_OfflineMode = 1;
        g_MailFilePrefix = "m14t101w";
        return new CEmailScreen; // lives until the process ends
    }();
    return *screen;
}

void BM_ViewOnRowClick(benchmark::State& state)
{
    CEmailScreen& screen = Screen();
    screen.Folder(CEmailScreen::kInbox) = MakeFolder();
    int row = 1;
    for (auto _ : state) {
        screen.HandleEvent(std::to_string(row), "LDwn");
        DeleteDeferredObjects();
        row = row % kMails + 1;
        benchmark::DoNotOptimize(screen.GetMessageList()->GetChild(0));
    }
    state.SetItemsProcessed(state.iterations() * kMails);
}

void BM_WriteFolder(benchmark::State& state)
{
    CEmailScreen& screen = Screen();
    screen.Folder(CEmailScreen::kInbox) = MakeFolder();
    for (auto _ : state) screen.WriteMailFolder(CEmailScreen::kInbox);
    state.SetItemsProcessed(state.iterations() * kMails);
}

void BM_ReadFolder(benchmark::State& state)
{
    CEmailScreen& screen = Screen();
    screen.Folder(CEmailScreen::kInbox) = MakeFolder();
    screen.WriteMailFolder(CEmailScreen::kInbox);
    for (auto _ : state) {
        screen.ReadMailFolder(CEmailScreen::kInbox);
        benchmark::DoNotOptimize(screen.GetFolder(CEmailScreen::kInbox).size());
    }
    if (screen.GetFolder(CEmailScreen::kInbox).size() != kMails) state.SkipWithError("the folder did not read back");
    state.SetItemsProcessed(state.iterations() * kMails);
}

BENCHMARK(BM_ViewOnRowClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

} // namespace
