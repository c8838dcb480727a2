// Archive look-ups as the screens make them, at three table sizes (160, 1,280 and 10,240
// entries), with the growth fitted by Google Benchmark (the "BigO" lines):
//   Exists:   the loose-file check (through the cached directory listings) and the index,
//             for names packed in the archive with no loose file beside them;
//   ReadFile: the same, then the entry read and inflated;
//   Find:     the in-memory index alone, for comparison.
// Run from a fresh install directory with a few folders, as the client's current directory.
#include "platform/paths.h"
#include "platform/wad_archive.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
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

// Moves a folder's modification time ten minutes back, as that of an install nobody has just
// changed: folders changed in the last two minutes are looked at on every look-up.
void Age(const std::filesystem::path& folder)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 600, 0}};
    ::utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

// An install directory made current for the whole run: folders as the game has them (the
// archive's own folder among them, holding other files), and one archive part per size.
struct InstallDir {
    std::filesystem::path path;
    InstallDir()
    {
        char tmpl[] = "/tmp/tarnwick-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
        std::filesystem::current_path(path);
        for (const char* folder : {"Pics", "generic", "Layout", "Data", "Fonts"}) {
            std::filesystem::create_directory(path / folder);
            for (int i = 0; i < 20; ++i) {
                FILE* f = std::fopen((path / folder / ("other" + std::to_string(i) + ".txt")).c_str(), "wb");
                if (f != nullptr) std::fclose(f);
            }
            Age(path / folder);
        }
    }
    ~InstallDir()
    {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(path, ec);
    }
};

struct Table {
    CWadArchive archive;
    std::vector<std::string> requests; // lower case, spread over the table
    explicit Table(int entries)
    {
        static InstallDir install;
        const std::string base = "BENCH" + std::to_string(entries) + "_";
        // A small picture's worth of bytes, compressed once and stored for every entry.
        const std::string content(600, 'p');
        uLongf packedSize = compressBound(content.size());
        std::string packed(packedSize, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef*>(content.data()), content.size());
        packed.resize(packedSize);

        std::string bytes;
        for (int i = 0; i < entries; ++i) bytes += packed;
        for (int i = 0; i < entries; ++i) {
            std::string name = EntryName(i);
            name.resize(kWadNameSize, '\0');
            bytes += name;
            PutU32(bytes, static_cast<uint32_t>(i * packed.size()));
            PutU32(bytes, static_cast<uint32_t>(content.size()));
            PutU32(bytes, static_cast<uint32_t>(packed.size()));
        }
        std::string tag = "bench";
        tag.resize(kWadNameSize, '\0');
        bytes += tag;
        PutU32(bytes, static_cast<uint32_t>(entries));
        FILE* f = std::fopen((base + "000.WAD").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        Age(install.path);
        archive.Open(".", base.c_str());
        for (int i = 0; i < entries; i += entries / 160) {
            std::string name = EntryName(i);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            requests.push_back(name);
        }
    }
};

Table& TableOf(int entries)
{
    static std::map<int, std::unique_ptr<Table>> tables;
    auto& table = tables[entries];
    if (!table) table = std::make_unique<Table>(entries);
    return *table;
}

template <typename Look>
void Run(benchmark::State& state, Look look)
{
    const int entries = static_cast<int>(state.range(0));
    Table& t = TableOf(entries);
    if (t.archive.EntryCount() != entries) {
        state.SkipWithError("table not filled");
        return;
    }
    const uint64_t readsBefore = DirectoryReads();
    size_t next = 0;
    for (auto _ : state) {
        if (!look(t.archive, t.requests[next].c_str())) state.SkipWithError("name not found");
        next = (next + 1) % t.requests.size();
    }
    state.SetComplexityN(entries);
    state.counters["dir_reads"] = static_cast<double>(DirectoryReads() - readsBefore);
}

void BM_ExistsWithoutLooseFile(benchmark::State& state)
{
    Run(state, [](CWadArchive& a, const char* name) { return a.Exists(name); });
}
BENCHMARK(BM_ExistsWithoutLooseFile)->Arg(160)->Arg(1280)->Arg(10240)->Complexity();

void BM_ReadFileFromArchive(benchmark::State& state)
{
    Run(state, [](CWadArchive& a, const char* name) {
        size_t size = 0;
        const unsigned char* data = a.ReadFile(name, &size);
        benchmark::DoNotOptimize(data);
        return data != nullptr && size == 600;
    });
}
BENCHMARK(BM_ReadFileFromArchive)->Arg(160)->Arg(1280)->Arg(10240)->Complexity();

void BM_IndexFindOnly(benchmark::State& state)
{
    Run(state, [](CWadArchive& a, const char* name) { return a.Find(name) >= 0; });
}
BENCHMARK(BM_IndexFindOnly)->Arg(160)->Arg(1280)->Arg(10240)->Complexity();

} // namespace
