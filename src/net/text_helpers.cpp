/*
 * Converts bytes to and from hexadecimal in place, cuts tokens, compares texts without case and
 * formats durations; next_token records each ending delimiter per thread, and next_token_delimiter
 * reads that record, so it must be read before the next cut.
 */
#include "net/text_helpers.h"

#include <cstdio>
#include <cstring>

namespace {

// Per thread, so a test server or a second poller cannot disturb the dialogue's cutter.
thread_local char t_LastDelimiter = '\0';
// Where a cursor points once its line is used up.
char s_EmptyText[1] = { '\0' };

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

void bytes_to_hex(void* buffer, std::size_t n)
{
    static const char kDigits[] = "0123456789abcdef";
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    // The terminator is written first because position 2n lies past every input byte, so nothing
    // unread is lost. Example: {0xAB, 0x01} becomes "ab01".
    bytes[2 * n] = '\0';
    // Back to front, so no byte is overwritten before it is read.
    for (std::size_t i = n; i-- > 0;) {
        unsigned char b = bytes[i];
        bytes[2 * i] = static_cast<unsigned char>(kDigits[b >> 4]);
        bytes[2 * i + 1] = static_cast<unsigned char>(kDigits[b & 15]);
    }
}

char* next_token(char** cursor, const char* delimiters)
{
    if (cursor == nullptr || *cursor == nullptr || **cursor == '\0')
        return nullptr;
    if (delimiters == nullptr)
        delimiters = "";
    char* p = *cursor;
    p += std::strspn(p, delimiters);
    // When only delimiters are left, the stored delimiter keeps its earlier value.
    if (*p == '\0') {
        *cursor = s_EmptyText;
        return nullptr;
    }
    char* token = p;
    char* end = token + std::strcspn(token, delimiters);
    // Example: "  a,,b" with the delimiters " ," gives the token "a", the delimiter ',' and a
    // cursor at "b".
    if (*end != '\0') {
        t_LastDelimiter = *end;
        *end = '\0';
        ++end;
        end += std::strspn(end, delimiters);
        *cursor = end;
    } else {
        t_LastDelimiter = '\0';
        *cursor = s_EmptyText;
    }
    return token;
}

char next_token_delimiter()
{
    return t_LastDelimiter;
}

int compare_nocase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        char ca = LowerAscii(*a);
        char cb = LowerAscii(*b);
        // The characters are compared before the end test, so a shorter text sorts first: "ab"
        // against "abc" meets '\0' against 'c' and gives -1.
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        if (ca == '\0')
            return 0;
    }
}

std::size_t hex_to_bytes(char* text)
{
    std::size_t count = 0;
    for (const char* p = text; p[0] != '\0' && p[1] != '\0'; p += 2) {
        int high = HexValue(p[0]);
        int low = HexValue(p[1]);
        if (high < 0 || low < 0)
            break;
        // The write index never passes the read position, so no digit is overwritten before it is
        // used. The result is not terminated; for example, "4a7" gives one byte and returns 1.
        text[count++] = static_cast<char>((high << 4) | low);
    }
    return count;
}

std::string format_duration(long long seconds)
{
    if (seconds <= 0)
        return "0 seconds";
    long long days = seconds / 86400;
    int hours = static_cast<int>(seconds / 3600 % 24);
    int minutes = static_cast<int>(seconds / 60 % 60);
    int secs = static_cast<int>(seconds % 60);
    char text[64];
    // Example: 90061 seconds gives "1d01:01:01".
    if (days > 0)
        std::snprintf(text, sizeof text, "%lldd%02d:%02d:%02d", days, hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    return text;
}
