// Line framing over arbitrary chunks: whatever the chunking, the lines are those of the whole
// stream cut at once by a plain reference splitter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/line_framer.h"

namespace {

std::vector<std::string> Reference(const std::string& stream, bool http)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        if (c == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') ++i;
        if (http || !current.empty()) lines.push_back(current);
        current.clear();
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const bool http = (data[0] & 1) != 0;
    const unsigned step = data[1] % 17 + 1; // chunk sizes vary with the bytes themselves
    const std::string stream(reinterpret_cast<const char*>(data + 2), size - 2);

    LineFramer framer;
    std::vector<std::string> lines;
    size_t done = 0;
    unsigned chunk = step;
    while (done < stream.size()) {
        size_t room = 0;
        char* space = framer.ReceiveSpace(room);
        if (space == nullptr) std::abort(); // fuzz inputs stay far below the cap
        const size_t n = std::min<size_t>({room, chunk, stream.size() - done});
        stream.copy(space, n, done);
        framer.Received(n);
        done += n;
        chunk = chunk * 7 % 23 + 1;
        char* line;
        size_t length;
        while (framer.NextLine(http, line, length)) {
            if (line[length] != '\0') std::abort();
            lines.emplace_back(line, length);
        }
    }
    // The unterminated rest stays held and is not a line.
    std::vector<std::string> expected = Reference(stream, http);
    const bool endsOpen = !stream.empty() && stream.back() != '\r' && stream.back() != '\n';
    if (endsOpen) {
        const size_t cut = stream.find_last_of("\r\n");
        expected = Reference(cut == std::string::npos ? std::string() : stream.substr(0, cut + 1), http);
    }
    if (lines != expected) std::abort();
    return 0;
}
