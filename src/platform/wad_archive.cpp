#include "platform/wad_archive.h"

#include "platform/paths.h"
#include "platform/trace.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <string>

CWadArchive g_WadArchive;
int g_WadPartCount = 0;
int g_WadEntryCount = 0;
char g_LastLoadedName[256] = "";
const unsigned char* g_LastLoadedData = nullptr;
size_t g_LastLoadedSize = 0;
char g_BaseDir[256] = "";

namespace {

// Deflate cannot do better than about 1032:1, so a directory that claims more is lying.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t GetU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::string UpperName(const char* name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool ReadAt(FILE* f, uint64_t pos, void* buffer, size_t count)
{
    if (::fseeko(f, static_cast<off_t>(pos), SEEK_SET) != 0) return false;
    return std::fread(buffer, 1, count, f) == count;
}

} // namespace

FILE* OpenLooseFile(const std::string& name, uint64_t* size)
{
    bool found = false;
    const std::string path = ResolvePath(name, &found);
    if (!found) return nullptr; // the usual case: no loose file overrides the archive
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    struct stat st;
    if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    *size = static_cast<uint64_t>(st.st_size);
    return f;
}

CWadArchive::CWadArchive()
    : m_Parts(new CWadPart[kWadMaxParts]), m_Entries(new CWadEntry[kWadMaxEntries])
{
    m_Tag[0] = '\0';
}

CWadArchive::~CWadArchive()
{
    Close();
    if (m_Output != nullptr) std::fclose(m_Output);
}

int CWadArchive::EntryCount() const
{
    return m_EntryCount;
}

void CWadArchive::ResetTable()
{
    Close();
    for (int i = 0; i < m_PartCount; ++i) m_Parts[i].path.clear();
    m_PartCount = 0;
    m_EntryCount = 0;
    m_Count = 0;
    m_Index.clear();
    m_DamagedParts.clear();
    if (this == &g_WadArchive) {
        g_WadPartCount = 0;
        g_WadEntryCount = 0;
        // The remembered result may describe a file of the archive being replaced.
        g_LastLoadedName[0] = '\0';
        g_LastLoadedData = nullptr;
        g_LastLoadedSize = 0;
    }
}

void CWadArchive::Open(const char* directory, const char* baseName)
{
    ResetTable();
    ForgetDirectoryListings(); // what a name finds changes with the archive
    std::snprintf(m_Tag, sizeof m_Tag, "%s", directory);
    for (int n = 0; n < kWadMaxParts; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%.3d", n);
        std::string path = std::string(directory) + "\\" + baseName + number + ".WAD";
        uint64_t size = 0;
        FILE* f = OpenLooseFile(path, &size);
        if (f == nullptr) break;
        m_Parts[n].file = f;
        m_Parts[n].path = path;
        m_PartCount = n + 1;
        if (!ReadDirectory(n)) {
            ReportError("Damaged archive part %s", path.c_str());
            m_DamagedParts.push_back(path);
            std::fclose(f);
            m_Parts[n].file = nullptr;
        }
    }
    if (this == &g_WadArchive) {
        g_WadPartCount = m_PartCount;
        g_WadEntryCount = m_EntryCount;
    }
}

// Entries are checked one by one; a bad entry is reported and left out. False when the
// trailer or the directory as a whole cannot be trusted, in which case nothing is added.
bool CWadArchive::ReadDirectory(int part)
{
    FILE* f = m_Parts[part].file;
    struct stat st;
    if (::fstat(fileno(f), &st) != 0) return false;
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (fileSize < static_cast<uint64_t>(kWadTrailerSize)) return false;

    unsigned char trailer[kWadTrailerSize];
    if (!ReadAt(f, fileSize - kWadTrailerSize, trailer, sizeof trailer)) return false;
    // The writer's tag is the text of a folder name ended by a NUL; a part cut short puts
    // other bytes here (compressed data, numbers of its directory).
    const void* tagEnd = std::memchr(trailer, '\0', kWadNameSize);
    if (tagEnd == nullptr) return false;
    for (const unsigned char* p = trailer; p != tagEnd; ++p)
        if (*p < 0x20 || *p == 0x7F) return false;
    std::memcpy(m_Tag, trailer, kWadNameSize);
    m_Tag[kWadNameSize] = '\0';
    const uint32_t count = GetU32(trailer + kWadNameSize);
    if (count > (fileSize - kWadTrailerSize) / kWadEntrySize) return false;

    const uint64_t dataEnd = fileSize - kWadTrailerSize - static_cast<uint64_t>(count) * kWadEntrySize;
    m_Count = static_cast<int>(count);
    // Entries beyond the table's room are not read at all.
    const uint32_t room = static_cast<uint32_t>(kWadMaxEntries - m_EntryCount);
    const uint32_t wanted = count < room ? count : room;
    if (wanted < count) ReportError("Archive entry limit reached in %s", m_Parts[part].path.c_str());
    std::unique_ptr<unsigned char[]> directory(new unsigned char[static_cast<size_t>(wanted) * kWadEntrySize + 1]);
    if (!ReadAt(f, dataEnd, directory.get(), static_cast<size_t>(wanted) * kWadEntrySize)) return false;

    // A part with no entries is the trailer alone. One cut short reads a "trailer" from
    // inside its old directory, where name padding often gives a count of 0.
    if (count == 0 && dataEnd != 0) return false;

    int added = 0;
    for (uint32_t i = 0; i < wanted; ++i) {
        const unsigned char* raw = directory.get() + static_cast<size_t>(i) * kWadEntrySize;
        CWadEntry e;
        std::memcpy(e.name, raw, kWadNameSize);
        e.offset = GetU32(raw + kWadNameSize);
        e.uncompressedSize = GetU32(raw + kWadNameSize + 4);
        e.compressedSize = GetU32(raw + kWadNameSize + 8);
        e.part = part;
        const bool terminated = std::memchr(e.name, '\0', kWadNameSize) != nullptr;
        const bool fits = static_cast<uint64_t>(e.offset) + e.compressedSize <= dataEnd;
        const bool sane = e.uncompressedSize <= kWadMaxFileSize &&
                          e.compressedSize <= ::compressBound(kWadMaxFileSize) &&
                          e.uncompressedSize <= e.compressedSize * kMaxInflateRatio;
        if (!terminated || e.name[0] == '\0' || !fits || !sane) {
            ReportError("Damaged archive entry %u in %s", i, m_Parts[part].path.c_str());
            continue;
        }
        AddEntry(e);
        ++added;
    }
    // Nothing of the directory could be trusted: the part itself is damaged.
    return wanted == 0 || added > 0;
}

void CWadArchive::AddEntry(const CWadEntry& entry)
{
    m_Entries[m_EntryCount] = entry;
    m_Index[UpperName(entry.name)] = m_EntryCount;
    ++m_EntryCount;
}

void CWadArchive::Close()
{
    for (int i = 0; i < m_PartCount; ++i) {
        if (m_Parts[i].file != nullptr) {
            std::fclose(m_Parts[i].file);
            m_Parts[i].file = nullptr;
        }
    }
}

int CWadArchive::Find(const char* name) const
{
    // Names in the table are shorter than 255 characters, so a longer request matches none.
    if (std::strlen(name) >= static_cast<size_t>(kWadNameSize)) return -1;
    auto it = m_Index.find(UpperName(name));
    return it == m_Index.end() ? -1 : it->second;
}

bool CWadArchive::Exists(const char* name) const
{
    uint64_t size = 0;
    if (FILE* f = OpenLooseFile(name, &size)) {
        std::fclose(f);
        return true;
    }
    return Find(name) >= 0;
}

const unsigned char* CWadArchive::TakeData(std::unique_ptr<unsigned char[]> data, size_t size, size_t* sizeOut)
{
    if (this == &g_WadArchive && g_LastLoadedData == m_Data.get()) {
        g_LastLoadedName[0] = '\0';
        g_LastLoadedData = nullptr;
        g_LastLoadedSize = 0;
    }
    m_Data = std::move(data);
    m_DataSize = size;
    if (sizeOut != nullptr) *sizeOut = size;
    return m_Data.get();
}

const unsigned char* CWadArchive::ReadFile(const char* name, size_t* size)
{
    uint64_t looseSize = 0;
    if (FILE* f = OpenLooseFile(name, &looseSize)) {
        if (looseSize > kWadMaxFileSize) {
            std::fclose(f);
            ReportError("File too large %s", name);
            return nullptr;
        }
        const size_t n = static_cast<size_t>(looseSize);
        // One spare zero byte so that text readers always find an end.
        std::unique_ptr<unsigned char[]> data(new unsigned char[n + 1]);
        const bool ok = std::fread(data.get(), 1, n, f) == n;
        std::fclose(f);
        if (!ok) {
            ReportError("Could not read file %s", name);
            return nullptr;
        }
        data[n] = 0;
        return TakeData(std::move(data), n, size);
    }
    const int index = Find(name);
    if (index < 0) return nullptr;
    return ReadEntry(index, size);
}

const unsigned char* CWadArchive::ReadEntry(int index, size_t* size)
{
    if (index < 0 || index >= m_EntryCount) return nullptr;
    const CWadEntry& e = m_Entries[index];
    FILE* f = m_Parts[e.part].file;
    if (f == nullptr) {
        ReportError("Archive part closed for %s", e.name);
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> packed(new unsigned char[e.compressedSize + 1]);
    if (!ReadAt(f, e.offset, packed.get(), e.compressedSize)) {
        ReportError("Could not read archive entry %s", e.name);
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> data(new unsigned char[static_cast<size_t>(e.uncompressedSize) + 1]);
    uLongf produced = e.uncompressedSize;
    const int result = ::uncompress(data.get(), &produced, packed.get(), e.compressedSize);
    if (result != Z_OK || produced != e.uncompressedSize) {
        ReportError("Damaged archive entry %s", e.name);
        return nullptr;
    }
    data[e.uncompressedSize] = 0;
    return TakeData(std::move(data), e.uncompressedSize, size);
}
