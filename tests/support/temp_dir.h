#pragma once
// A fresh directory made the current directory for the life of a test, then removed.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/paths.h"

class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/tarnwick-test-XXXXXX";
        m_Path = ::mkdtemp(tmpl);
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
        ForgetDirectoryListings();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Previous, ec);
        std::filesystem::remove_all(m_Path, ec);
        ForgetDirectoryListings();
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Writes a file relative to the directory, making its folders; the program finds it at once,
    // as a file that was there from the start.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::path p = m_Path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        ForgetDirectoryListings();
    }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};
