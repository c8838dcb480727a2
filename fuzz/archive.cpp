// Archive part directories and entry reads: the input is written as a part file, opened,
// and every entry it lists is looked up and inflated.
#include "own_folder.h"
#include "platform/files.h"
#include "platform/wad_archive.h"

#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One scratch directory for the whole run, removed at exit.
struct WorkDir {
    std::string path;
    WorkDir()
    {
        char tmpl[4096];
        fuzz::ScratchTemplate(tmpl, sizeof tmpl, "archive");
        if (::mkdtemp(tmpl) == nullptr) std::abort();
        path = tmpl;
    }
    ~WorkDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const WorkDir work;
    const std::string& dir = work.path;
    const std::string part = dir + "/FUZZ000.WAD";
    if (FILE* f = std::fopen(part.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }

    g_WadArchive.Open(dir.c_str(), "FUZZ");
    const int count = g_WadArchive.EntryCount();
    if (count > kWadMaxEntries) std::abort();
    for (int i = 0; i < count; ++i) {
        const CWadEntry& e = g_WadArchive.Entry(i);
        // A look-up by an entry's own name finds that entry or a later one of the same name.
        const int found = g_WadArchive.Find(e.name);
        if (found < i || ::strcasecmp(g_WadArchive.Entry(found).name, e.name) != 0) std::abort();
        size_t length = 0;
        const unsigned char* bytes = g_WadArchive.ReadEntry(i, &length);
        if (bytes != nullptr && (length != e.uncompressedSize || bytes[length] != 0)) std::abort();
    }
    // Names through the program's own path; none of them exists as a loose file in the temp dir.
    static const char* const names[] = {"Fonts\\Arial.tga", "PICS\\OK.BMP", "a", ""};
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (const char* name : names) {
        size_t length = 0;
        LoadWholeFile(name, &length);
        ArchiveFileSize(name);
    }
    std::filesystem::current_path(previous);
    CloseWad();
    return 0;
}
