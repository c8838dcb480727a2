// Arbitrary bytes as each lookup file, read from disk and from memory; then look-ups by IDs
// and names taken from the input, which must answer without changing any table.
#include "data/lookup.h"
#include "own_folder.h"
#include "platform/wad_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void WriteFile(const std::string& path, const std::string& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// A folder of its own for the files, made once and removed at exit; the loaders find it
// through the base folder.
struct CFuzzFolder {
    CFuzzFolder()
    {
        char pattern[4096];
        fuzz::ScratchTemplate(pattern, sizeof pattern, "lookup");
        if (const char* made = ::mkdtemp(pattern)) {
            base = std::string(made) + "/";
            owned = true;
        }
        std::filesystem::create_directories(base + "Data");
        std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s", base.c_str());
    }
    ~CFuzzFolder()
    {
        std::error_code ignored;
        if (owned) std::filesystem::remove_all(base, ignored);
    }
    std::string base = "./";
    bool owned = false;
};

const std::string& DataFolder()
{
    static const CFuzzFolder folder;
    static const std::string data = folder.base + "Data/";
    return data;
}

size_t Sizes()
{
    size_t n = g_PlayerNames.size() + g_TeamNames.size() + g_ShortTeamNames.size() + g_NationalityCodes.size();
    for (const auto& index : g_TeamsByNationality) n += index.second.size() + 1;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string& folder = DataFolder();
    ClearLookupTables();

    // The same bytes as every file, so that each loader sees them.
    for (const char* name : {"PLAYERID.TXT", "TEAMID.TXT", "TeamNationalityId.txt", "shortteam.TXT",
                             "NationailtyCodes.txt"})
        WriteFile(folder + name, input);
    LoadPlayerNames();
    LoadTeamTables();
    LoadShortTeamNames();
    LoadNationalityCodes();
    const size_t loaded = Sizes();

    // And from memory, after the first line break, so that later lines are read as well.
    const size_t newline = input.find('\n');
    const std::string rest = newline == std::string::npos ? input : input.substr(newline + 1);
    ParsePlayerNames(rest);
    ParseTeamNames(rest);
    ParseTeamNationalities(rest);
    ParseShortTeamNames(rest);
    ParseNationalityCodes(rest);
    const size_t parsed = Sizes();
    if (parsed < loaded) std::abort();

    std::string a, b;
    for (size_t i = 0; i + 4 <= size && i < 64; i += 4) {
        int id = 0;
        std::memcpy(&id, data + i, 4);
        GetPlayerName(id, a, b);
        if (a.empty() && b.empty()) std::abort();  // a name, or "Unknown"
        GetTeamName(id, a);
        GetShortTeamName(id, a);
        if (a.empty()) std::abort();
    }
    const std::string name = input.substr(0, 16);
    for (int nationality : {0, 51, 52}) {
        FindTeamByName(name.c_str(), a, nationality);
        NextTeamByName(name.c_str(), a, nationality);
        PrevTeamByName(name.c_str(), b, nationality);
    }
    if (Sizes() != parsed) std::abort();
    return 0;
}
