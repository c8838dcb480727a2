#pragma once
// For targets that read files: a folder of this process's own under $TMPDIR (else /tmp), made
// at the first call and removed with everything in it at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// A mkstemp/mkdtemp template for a scratch name. Targets that write a file per input run many
// times faster when TMPDIR is a memory-backed folder, as scripts/fuzz sets it.
inline void ScratchTemplate(char* out, size_t size, const char* what)
{
    const char* dir = std::getenv("TMPDIR");
    if (dir == nullptr || *dir == '\0') dir = "/tmp";
    const int length = std::snprintf(out, size, "%s/tarnwick-fuzz-%s-XXXXXX", dir, what);
    if (length < 0 || static_cast<size_t>(length) >= size) std::abort();
}

// A plain array, so that the exit handler never reads a destroyed string.
inline char g_OwnFolder[4096];

inline const char* OwnFolder()
{
    static const bool made = [] {
        ScratchTemplate(g_OwnFolder, sizeof g_OwnFolder, "own");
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

// Puts the current directory back when it goes. libFuzzer's corpus and dictionary paths may
// be relative, so an input must never leave the process in another directory.
class CKeepDirectory {
public:
    CKeepDirectory() : m_Previous(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_Previous < 0) std::abort();
    }
    ~CKeepDirectory()
    {
        if (::fchdir(m_Previous) != 0) std::abort();
        ::close(m_Previous);
    }
    CKeepDirectory(const CKeepDirectory&) = delete;
    CKeepDirectory& operator=(const CKeepDirectory&) = delete;

private:
    int m_Previous;
};

// The own folder as the current directory while this object lives, with a "Data" folder in it.
class CWorkInOwnFolder : CKeepDirectory {
public:
    CWorkInOwnFolder()
    {
        if (::chdir(OwnFolder()) != 0) std::abort();
        std::error_code ignored;
        std::filesystem::create_directory("Data", ignored);
    }
};

} // namespace fuzz
