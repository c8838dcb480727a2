#pragma once
// The WAD archive: numbered part files holding zlib-compressed copies of resource files
// under their relative names ("Fonts\Arial.tga"). A loose file on disk overrides the packed
// copy of the same name.
//
// Part file layout, little-endian: the entries' compressed data; then `count` directory
// entries of 267 bytes (char name[255], u32 offset, u32 uncompressed size, u32 compressed
// size); then a 259-byte trailer (char tag[255], u32 count).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int kWadMaxParts = 2048;
constexpr int kWadMaxEntries = 10240;
constexpr int kWadNameSize = 255;
constexpr int kWadEntrySize = 267;   // bytes of one directory entry on disk
constexpr int kWadTrailerSize = 259; // bytes of the trailer on disk
// Largest file the archive or the loose-file loader will hold in memory; larger sizes in a
// directory or on disk are treated as damage rather than allocated.
constexpr size_t kWadMaxFileSize = 64u * 1024u * 1024u;

struct CWadEntry {
    char name[kWadNameSize];
    uint32_t offset;
    uint32_t uncompressedSize;
    uint32_t compressedSize;
    int part; // index of the part file that holds the data
};

struct CWadPart {
    FILE* file = nullptr; // opened read-only; null once closed or when its directory was bad
    std::string path;
};

class CWadArchive {
public:
    CWadArchive();
    ~CWadArchive();
    CWadArchive(const CWadArchive&) = delete;
    CWadArchive& operator=(const CWadArchive&) = delete;

    // Opens directory\baseName000.WAD, 001, ... up to the first number that does not open,
    // and reads their directories. Whatever was open before is closed and forgotten first.
    void Open(const char* directory, const char* baseName);
    // Closes every part file; the entries stay in the table.
    void Close();

    // Loose file first, then the last archive entry of that name. Null when neither gives
    // the whole file. The bytes stay valid until the next read through this archive.
    const unsigned char* ReadFile(const char* name, size_t* size = nullptr);
    bool Exists(const char* name) const;
    // Index of the entry that a look-up of name finds (the last one of that name in table
    // order, without regard to case), or -1.
    int Find(const char* name) const;
    // Inflates one entry of the table; null (and a report) when it cannot.
    const unsigned char* ReadEntry(int index, size_t* size = nullptr);

    int EntryCount() const;
    int PartCount() const { return m_PartCount; }
    // Parts that opened but whose trailer or directory could not be trusted; none of their
    // entries were added.
    const std::vector<std::string>& DamagedParts() const { return m_DamagedParts; }
    const CWadEntry& Entry(int index) const { return m_Entries[index]; }

    // The archive writer, used by the wadpack tool only. Packs every file below
    // sourceDirectory into one part file; false when the part cannot be completed.
    bool Build(const char* sourceDirectory, const char* partPath);
    bool AddDirectory(const std::string& directory, const std::string& relativeName);

private:
    void OpenParts();
    bool ReadDirectory(int part);
    void AddEntry(const CWadEntry& entry);
    void ResetTable();
    const unsigned char* TakeData(std::unique_ptr<unsigned char[]> data, size_t size, size_t* sizeOut);

    char m_Tag[2048];
    std::unique_ptr<CWadPart[]> m_Parts;
    std::unique_ptr<CWadEntry[]> m_Entries;
    int m_Count = 0; // entries of the part read last
    std::unique_ptr<unsigned char[]> m_Data;
    size_t m_DataSize = 0;
    int m_PartCount = 0;
    int m_EntryCount = 0;
    // Upper-cased name -> index of the last entry of that name.
    std::unordered_map<std::string, int> m_Index;
    std::vector<std::string> m_DamagedParts;

    // Writer state.
    FILE* m_Output = nullptr;
    std::string m_OutputPath;
    uint64_t m_WritePos = 0;
};

// Opens a loose file by the program's name for reading (never for writing) and gives its
// size; null when it does not open or is not a regular file.
FILE* OpenLooseFile(const std::string& name, uint64_t* size);

extern CWadArchive g_WadArchive;
extern int g_WadPartCount;  // parts opened by g_WadArchive
extern int g_WadEntryCount; // entries read by g_WadArchive

// The last successful LoadWholeFile: a repeated request for the same name is answered from
// here without reading again.
extern char g_LastLoadedName[256];
extern const unsigned char* g_LastLoadedData;
extern size_t g_LastLoadedSize;
// Put in front of every name by the file functions; empty unless a caller sets it.
extern char g_BaseDir[256];
