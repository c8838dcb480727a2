/*
 * Builds an archive part file in memory. Compressed file data comes first, then one directory
 * record per entry: a 255-byte name and three little-endian u32 values (offset into the data,
 * uncompressed size, compressed size). A trailer follows with the tag in a 255-byte field and the
 * entry count. Call AddFile for each file, then Bytes; entries may be edited between the two calls
 * to make damaged parts.
 */
#include "support/wad_fixture.h"

#include <zlib.h>

#include <algorithm>

namespace {

void AppendU32(std::string& out, uint32_t v)
{
    // Lowest byte first.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void AppendName(std::string& out, const std::string& name)
{
    // Shorter names are NUL-padded and longer ones cut at 255.
    std::string field(255, '\0');
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 255), field.begin());
    out += field;
}

} // namespace

std::string Deflate(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), Z_DEFAULT_COMPRESSION);
    // compress2 lowers size from the compressBound worst case to the real length.
    out.resize(size);
    return out;
}

WadFixtureEntry& WadFixturePart::AddFile(const std::string& name, const std::string& content)
{
    const std::string packed = Deflate(content);
    WadFixtureEntry e;
    e.name = name;
    // The offset is the data length before the append, so the first file sits at 0 and the second
    // at the first one's compressed size.
    e.offset = static_cast<uint32_t>(data.size());
    e.uncompressedSize = static_cast<uint32_t>(content.size());
    e.compressedSize = static_cast<uint32_t>(packed.size());
    data += packed;
    entries.push_back(e);
    return entries.back();
}

std::string WadFixturePart::Bytes(int64_t countOverride) const
{
    std::string out = data;
    for (const WadFixtureEntry& e : entries) {
        AppendName(out, e.name);
        AppendU32(out, e.offset);
        AppendU32(out, e.uncompressedSize);
        AppendU32(out, e.compressedSize);
    }
    AppendName(out, tag);
    // A negative countOverride writes the real count; Bytes(5) with 2 entries claims 5.
    AppendU32(out, static_cast<uint32_t>(countOverride >= 0 ? countOverride : static_cast<int64_t>(entries.size())));
    return out;
}
