// Parsing and dispatching server lines: 100,000 MANAGER lines for 5,000 managers through the
// protocol client, as a busy world's WHO lists bring them. Each line finds its manager and
// club by ID; the peer below shows what a walk of the entries would cost instead.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kManagers = 5000;
constexpr int kLines = 100000;

class QuietClient : public CFEClient {
public:
    QuietClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

std::vector<std::string> ManagerLines()
{
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const int m = (i * 7919) % kManagers;  // every manager 20 times, spread out
        const std::string id = std::to_string(100000 + m);
        lines.push_back("MANAGER|ID=" + id + "|NAME=Manager " + id + "|TEAM=" +
                        std::to_string(200000 + m) +
                        "|RATING=55|POINTS=1234|PLAYED=38|WON=20|LOST=8|DRAWN=10|FOR=61|"
                        "AGAINST=40|LEAGUEWON=1|CUPSWON=2|MOMWON=3");
    }
    return lines;
}

void KnownClubs()
{
    CUserData* store = GetUserData();
    for (int m = 0; m < kManagers; ++m) {
        const std::string id = std::to_string(200000 + m);
        if (store->TeamList.Find(id) == nullptr) store->TeamList.Add(MakeRecord<CTeamData>(id), id);
    }
}

void BM_DispatchManagerLines(benchmark::State& state)
{
    InitServerComms();
    KnownClubs();
    QuietClient client;
    client.initCommands();
    const std::vector<std::string> lines = ManagerLines();
    for (auto _ : state) {
        for (const std::string& line : lines) client.onLine(line);
    }
    state.counters["per_line"] =
        benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchManagerLines)->Unit(benchmark::kMillisecond);

std::vector<std::string> Ids()
{
    std::vector<std::string> ids;
    for (int m = 0; m < kManagers; ++m) ids.push_back(std::to_string(100000 + m));
    return ids;
}

void BM_FindIndexed(benchmark::State& state)
{
    CServerList<CManagerData> list("bench-indexed");
    const std::vector<std::string> ids = Ids();
    std::vector<CManagerData> records(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) list.Add(&records[i], ids[i]);
    for (auto _ : state)
        for (const std::string& id : ids) benchmark::DoNotOptimize(list.Find(id));
    state.counters["per_find"] = benchmark::Counter(
        static_cast<double>(ids.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindIndexed)->Unit(benchmark::kMicrosecond);

// The peer: the first matching entry found by walking the list from the front.
void BM_FindByWalk(benchmark::State& state)
{
    const std::vector<std::string> ids = Ids();
    std::vector<CManagerData> records(ids.size());
    std::vector<std::pair<std::string, CManagerData*>> entries;
    for (size_t i = 0; i < ids.size(); ++i) entries.emplace_back(ids[i], &records[i]);
    CServerData lock("bench-walk");
    for (auto _ : state) {
        for (const std::string& id : ids) {
            CRecordLock hold(lock);
            CManagerData* found = nullptr;
            for (const auto& entry : entries)
                if (entry.first == id) {
                    found = entry.second;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["per_find"] = benchmark::Counter(
        static_cast<double>(ids.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindByWalk)->Unit(benchmark::kMicrosecond);

} // namespace
