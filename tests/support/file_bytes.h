#pragma once
// A file's bytes as they are on disk, and a folder's files by name: what tests compare before
// and after the program ran.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Empty when the file cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a regular file holds; for any other entry its type, so that a folder made in its place
// differs too.
inline std::string EntryBytes(const std::filesystem::directory_entry& entry)
{
    if (entry.is_regular_file()) return ReadFileBytes(entry.path());
    return "<type " + std::to_string(static_cast<int>(entry.status().type())) + ">";
}

// Every entry directly in `folder`, by name.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = EntryBytes(entry);
    return files;
}
