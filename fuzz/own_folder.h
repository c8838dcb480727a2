#pragma once
// For targets that read files: a folder of this process's own under /tmp, made at the first
// call and removed with everything in it at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline char g_OwnFolder[] = "/tmp/tarnwick-fuzz-XXXXXX";

inline const char* OwnFolder()
{
    static const bool made = [] {
        if (::mkdtemp(g_OwnFolder) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(g_OwnFolder, ignored);
        });
        return true;
    }();
    (void)made;
    return g_OwnFolder;
}

// The own folder as the current directory, with a "Data" folder in it.
inline void WorkInOwnFolder()
{
    if (::chdir(OwnFolder()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::create_directory("Data", ignored);
}

} // namespace fuzz
