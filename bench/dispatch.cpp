// Parsing and dispatching server lines: MANAGER lines through the protocol client, as a busy
// world's WHO lists bring them, for 500, 5,000 and 50,000 managers (the growth is fitted by
// Google Benchmark: the "BigO" lines). Each line finds its manager and club by ID; the peer
// below shows what a walk of the entries would cost instead, at the same sizes.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLines = 20000; // per iteration, whatever the number of managers
constexpr int kFinds = 1000;

class QuietClient : public CFEClient {
public:
    QuietClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

std::vector<std::string> ManagerLines(int managers)
{
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const int m = static_cast<int>((static_cast<long long>(i) * 7919) % managers); // spread out
        const std::string id = std::to_string(100000 + m);
        lines.push_back("MANAGER|ID=" + id + "|NAME=Manager " + id + "|TEAM=" +
                        std::to_string(200000 + m) +
                        "|RATING=55|POINTS=1234|PLAYED=38|WON=20|LOST=8|DRAWN=10|FOR=61|"
                        "AGAINST=40|LEAGUEWON=1|CUPSWON=2|MOMWON=3");
    }
    return lines;
}

// Every club and manager of the world already in the store, as after the first WHO list, so
// that each size measures look-ups in a store of that size.
void KnownWorld(int managers)
{
    CUserData* store = GetUserData();
    for (int m = 0; m < managers; ++m) {
        const std::string id = std::to_string(200000 + m);
        if (store->TeamList.Find(id) == nullptr) store->TeamList.Add(MakeRecord<CTeamData>(id), id);
    }
}

void BM_DispatchManagerLines(benchmark::State& state)
{
    const int managers = static_cast<int>(state.range(0));
    InitServerComms();
    QuietClient client;
    client.initCommands();
    const std::vector<std::string> lines = ManagerLines(managers);
    KnownWorld(managers);
    for (const std::string& line : lines) client.onLine(line); // every manager known
    for (auto _ : state) {
        for (const std::string& line : lines) client.onLine(line);
    }
    state.SetComplexityN(managers);
    state.counters["per_line"] =
        benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchManagerLines)->Arg(500)->Arg(5000)->Arg(50000)->Complexity()->Unit(benchmark::kMillisecond);

std::vector<std::string> Ids(int managers)
{
    std::vector<std::string> ids;
    for (int m = 0; m < managers; ++m) ids.push_back(std::to_string(100000 + m));
    return ids;
}

// kFinds IDs spread over the whole list.
std::vector<std::string> Wanted(const std::vector<std::string>& ids)
{
    std::vector<std::string> wanted;
    for (int i = 0; i < kFinds; ++i)
        wanted.push_back(ids[static_cast<size_t>((static_cast<long long>(i) * 7919) % static_cast<long long>(ids.size()))]);
    return wanted;
}

void BM_FindIndexed(benchmark::State& state)
{
    CServerList<CManagerData> list("bench-indexed");
    const std::vector<std::string> ids = Ids(static_cast<int>(state.range(0)));
    const std::vector<std::string> wanted = Wanted(ids);
    std::vector<CManagerData> records(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) list.Add(&records[i], ids[i]);
    for (auto _ : state)
        for (const std::string& id : wanted) benchmark::DoNotOptimize(list.Find(id));
    state.SetComplexityN(state.range(0));
    state.counters["per_find"] = benchmark::Counter(
        static_cast<double>(kFinds), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindIndexed)->Arg(500)->Arg(5000)->Arg(50000)->Complexity()->Unit(benchmark::kMicrosecond);

// The peer: the first matching entry found by walking the list from the front.
void BM_FindByWalk(benchmark::State& state)
{
    const std::vector<std::string> ids = Ids(static_cast<int>(state.range(0)));
    const std::vector<std::string> wanted = Wanted(ids);
    std::vector<CManagerData> records(ids.size());
    std::vector<std::pair<std::string, CManagerData*>> entries;
    for (size_t i = 0; i < ids.size(); ++i) entries.emplace_back(ids[i], &records[i]);
    CServerData lock("bench-walk");
    for (auto _ : state) {
        for (const std::string& id : wanted) {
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
    state.SetComplexityN(state.range(0));
    state.counters["per_find"] = benchmark::Counter(
        static_cast<double>(kFinds), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindByWalk)->Arg(500)->Arg(5000)->Arg(50000)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace
