// Archive look-up by name over a full table of 10,240 entries: the name index against a
// case-insensitive scan of every entry (last match wins), as the table would otherwise need.
#include "platform/wad_archive.h"

#include <benchmark/benchmark.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string EntryName(int i)
{
    char name[64];
    std::snprintf(name, sizeof name, "Pics\\Panel%05d_OVER.BMP", i);
    return name;
}

void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One part whose directory fills the table; the entries' data is never read here.
struct Table {
    CWadArchive archive;
    std::vector<std::string> requests; // lower case, spread over the table
    Table()
    {
        char tmpl[] = "/tmp/tarnwick-bench-XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        std::string bytes(16, '\0');
        for (int i = 0; i < kWadMaxEntries; ++i) {
            std::string name = EntryName(i);
            name.resize(kWadNameSize, '\0');
            bytes += name;
            PutU32(bytes, 0);
            PutU32(bytes, 0);
            PutU32(bytes, 8);
        }
        bytes += std::string(kWadNameSize, '\0');
        PutU32(bytes, kWadMaxEntries);
        const std::string path = dir + "/BENCH000.WAD";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        archive.Open(dir.c_str(), "BENCH");
        std::filesystem::remove_all(dir);
        for (int i = 0; i < kWadMaxEntries; i += 97) {
            std::string name = EntryName(i);
            for (char& c : name) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
            requests.push_back(name);
        }
    }
};

Table& TheTable()
{
    static Table table;
    return table;
}

int LinearFind(const CWadArchive& archive, const char* name)
{
    int found = -1;
    for (int i = 0; i < archive.EntryCount(); ++i)
        if (::strncasecmp(archive.Entry(i).name, name, kWadNameSize) == 0) found = i;
    return found;
}

// Nanoseconds per look-up of each way, for the ratio printed at the end.
struct Ratio {
    double indexed = 0;
    double linear = 0;
    ~Ratio()
    {
        if (indexed > 0 && linear > 0)
            std::printf("archive look-up: linear scan %.0f ns, index %.1f ns, index is %.0fx faster\n", linear,
                        indexed, linear / indexed);
    }
} g_Ratio;

template <typename Find>
void Run(benchmark::State& state, double& nsPerLookup, Find find)
{
    Table& t = TheTable();
    if (t.archive.EntryCount() != kWadMaxEntries) {
        state.SkipWithError("table not filled");
        return;
    }
    size_t next = 0;
    int64_t lookups = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int index = find(t.archive, t.requests[next].c_str());
        benchmark::DoNotOptimize(index);
        if (index < 0) state.SkipWithError("name not found");
        next = (next + 1) % t.requests.size();
        ++lookups;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (lookups > 0) nsPerLookup = ns / static_cast<double>(lookups);
    state.counters["entries"] = t.archive.EntryCount();
}

void BM_IndexedLookup(benchmark::State& state)
{
    Run(state, g_Ratio.indexed, [](const CWadArchive& a, const char* name) { return a.Find(name); });
}
BENCHMARK(BM_IndexedLookup);

void BM_LinearScanLookup(benchmark::State& state)
{
    Run(state, g_Ratio.linear, LinearFind);
}
BENCHMARK(BM_LinearScanLookup);

} // namespace
