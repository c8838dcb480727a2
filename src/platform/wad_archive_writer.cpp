// The archive writer: packs a directory tree into one part file. Only the wadpack tool
// calls it; the client reads parts and never writes them.
#include "platform/wad_archive.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

void PutU32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

bool SameFile(const fs::path& a, FILE* b)
{
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::fstat(fileno(b), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

bool CWadArchive::Build(const char* sourceDirectory, const char* partPath)
{
    // The entry table is emptied, so the directory written below lists only files packed by this
    // call, gathered through AddEntry.
    ResetTable();
    m_OutputPath = partPath;
    m_Output = std::fopen(partPath, "wb");
    if (m_Output == nullptr) {
        std::fprintf(stderr, "Could not create %s\n", partPath);
        return false;
    }
    // Offsets count from the start of the file, since the compressed data come first.
    m_WritePos = 0;

    bool ok = AddDirectory(sourceDirectory, "");

    // Directory, then the trailer naming the packed directory.
    unsigned char raw[kWadEntrySize];
    // Writing stops at the first short write; ok then also blocks the trailer.
    for (int i = 0; ok && i < m_EntryCount; ++i) {
        const CWadEntry& e = m_Entries[i];
        std::memset(raw, 0, sizeof raw);
        // The name goes in without its NUL; the zeroed padding ends it, as AddDirectory keeps
        // names under 255 characters.
        std::memcpy(raw, e.name, std::strlen(e.name));
        PutU32(raw + kWadNameSize, e.offset);
        PutU32(raw + kWadNameSize + 4, e.uncompressedSize);
        PutU32(raw + kWadNameSize + 8, e.compressedSize);
        ok = std::fwrite(raw, 1, sizeof raw, m_Output) == sizeof raw;
    }
    unsigned char trailer[kWadTrailerSize] = {};
    // At most 254 characters are copied, so byte 254 stays zero and the reader's check for a NUL
    // in the tag holds.
    std::strncpy(reinterpret_cast<char*>(trailer), sourceDirectory, kWadNameSize - 1);
    PutU32(trailer + kWadNameSize, static_cast<uint32_t>(m_EntryCount));
    if (ok) ok = std::fwrite(trailer, 1, sizeof trailer, m_Output) == sizeof trailer;

    // Buffered writes can fail only when flushed, so the close result counts.
    if (std::fclose(m_Output) != 0) ok = false;
    m_Output = nullptr;
    if (!ok) {
        // A part without its directory would only be skipped as damaged; leave none behind.
        std::fprintf(stderr, "Could not complete %s\n", partPath);
        std::remove(partPath);
    }
    return ok;
}

// Walks one directory in name order, so that the same tree always gives the same part.
bool CWadArchive::AddDirectory(const std::string& directory, const std::string& relativeName)
{
    std::error_code ec;
    std::vector<fs::directory_entry> items;
    // The first error ends the listing and fails the whole build.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        items.push_back(*it);
    if (ec) {
        std::fprintf(stderr, "Could not read directory %s\n", directory.c_str());
        return false;
    }
    // Sorting by the raw bytes of each leaf name gives the same entry order whatever order the
    // system lists in.
    std::sort(items.begin(), items.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename().native() < b.path().filename().native();
    });

    for (const fs::directory_entry& item : items) {
        const std::string leaf = item.path().filename().native();
        const std::string name = relativeName.empty() ? leaf : relativeName + "\\" + leaf;
        if (item.is_directory(ec)) {
            // Directories whose names start with a dot are skipped; files with such names are not.
            if (leaf[0] == '.') continue;
            if (!AddDirectory(item.path().native(), name)) return false;
            continue;
        }
        if (!item.is_regular_file(ec)) continue;
        const uint64_t size = item.file_size(ec);
        // Empty files and the part being written are skipped, so a part placed inside the source
        // tree does not pack itself.
        if (ec || size == 0 || SameFile(item.path(), m_Output)) continue;

        // The name with its NUL must fit in name[255].
        if (name.size() >= static_cast<size_t>(kWadNameSize)) {
            std::fprintf(stderr, "Name too long for the archive: %s\n", name.c_str());
            return false;
        }
        if (size > kWadMaxFileSize) {
            std::fprintf(stderr, "File too large for the archive: %s\n", name.c_str());
            return false;
        }
        if (m_EntryCount >= kWadMaxEntries) {
            std::fprintf(stderr, "Too many files for the archive at %s\n", name.c_str());
            return false;
        }

        std::ifstream in(item.path(), std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A full read ends with only eofbit set, which counts as success.
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "Could not read %s\n", item.path().c_str());
            return false;
        }
        // packedSize starts at the worst case and compress2 lowers it to the bytes actually
        // produced.
        uLongf packedSize = ::compressBound(bytes.size());
        std::vector<unsigned char> packed(packedSize);
        if (::compress2(packed.data(), &packedSize, bytes.data(), bytes.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
            std::fprintf(stderr, "Could not compress %s\n", name.c_str());
            return false;
        }
        // Offsets are 32-bit, and the directory must still fit behind the data.
        if (m_WritePos + packedSize > UINT32_MAX) {
            std::fprintf(stderr, "Archive part too large at %s\n", name.c_str());
            return false;
        }
        if (std::fwrite(packed.data(), 1, packedSize, m_Output) != packedSize) {
            std::fprintf(stderr, "Could not write %s\n", m_OutputPath.c_str());
            return false;
        }

        CWadEntry e = {};
        // Copies the NUL as well; the check above leaves room for it.
        std::memcpy(e.name, name.c_str(), name.size() + 1);
        e.offset = static_cast<uint32_t>(m_WritePos);
        e.uncompressedSize = static_cast<uint32_t>(bytes.size());
        e.compressedSize = static_cast<uint32_t>(packedSize);
        // The writer makes one part, so every entry belongs to part 0.
        e.part = 0;
        std::printf("(%d) Name: %s compressed size %d (original size %d) at Pos: %d\n", m_EntryCount, e.name,
                    static_cast<int>(e.compressedSize), static_cast<int>(e.uncompressedSize),
                    static_cast<int>(e.offset));
        AddEntry(e);
        // Advanced only after the entry has recorded its start offset.
        m_WritePos += packedSize;
    }
    return true;
}
