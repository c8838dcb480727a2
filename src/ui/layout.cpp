/*
 * Stores layout lines in a table keyed by object name and reads single values out of them by key.
 * ReadLayoutLines fills the table from a file, and GetKeyValue serves both that reading and later
 * look-ups.
 */
#include "ui/layout.h"

#include "platform/trace.h"

#include <cstring>
#include <string_view>

std::multimap<std::string, std::string> g_LayoutLines;

namespace {
constexpr const char* kSeparators = "=,.|;:";
constexpr size_t kMaxLine = 255;
constexpr size_t kMaxKey = 40;
constexpr int kPieceBuffer = 255; // 254 characters and the terminator
} // namespace

void AddLayoutLine(const std::string& name, const std::string& line)
{
    g_LayoutLines.emplace(name, line);
}

void ClearLayout()
{
    g_LayoutLines.clear();
}

bool GetKeyValue(const std::string& line, const std::string& key, std::string& value)
{
    if (line.size() > kMaxLine || key.size() > kMaxKey) ReportError("String to long in key lookup");
    std::string_view text(line);
    size_t pos = 0;
    auto nextToken = [&](std::string_view& token) {
        pos = text.find_first_not_of(kSeparators, pos);
        if (pos == std::string_view::npos) return false;
        size_t end = text.find_first_of(kSeparators, pos);
        if (end == std::string_view::npos) end = text.size();
        token = text.substr(pos, end - pos);
        pos = end;
        return true;
    };
    std::string_view keyToken, valueToken;
    while (nextToken(keyToken)) {
        if (!nextToken(valueToken)) return false; // a key at the end of the line has no value
        // Tokens pair strictly, so a value is never tried as a key. Example: "Name=Box,XPOS=10"
        // looked up with "XPOS" skips the pair (Name, Box) and gives "10"; a key token "X" would
        // match as well.
        if (keyToken.size() <= key.size() && std::string_view(key).substr(0, keyToken.size()) == keyToken) {
            value.assign(valueToken.data(), valueToken.size());
            return true;
        }
    }
    return false;
}

void ReadLayoutLines(FILE* file)
{
    char buffer[kPieceBuffer];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        size_t n = std::strlen(buffer);
        // The newline is stripped first so that a CRLF ending loses its carriage return too.
        if (n > 0 && buffer[n - 1] == '\n') buffer[--n] = '\0';
        if (n > 0 && buffer[n - 1] == '\r') buffer[--n] = '\0';
        std::string piece(buffer, n);
        std::string name;
        // A piece without a Name pair, such as the tail of an over-long line, is dropped.
        if (GetKeyValue(piece, "Name", name)) AddLayoutLine(name, piece);
    }
}
