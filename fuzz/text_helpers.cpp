// The token cutter and the hex reader over arbitrary bytes: the first byte gives how many of
// the following bytes are delimiters, the rest is the text.
#include "net/text_helpers.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::size_t count = std::min<std::size_t>(data[0] % 8, size - 1);
    std::string delimiters(reinterpret_cast<const char*>(data + 1), count);
    delimiters = delimiters.c_str(); // a delimiter set ends at its first zero byte
    std::string text(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);

    std::string cut = text;
    char* cursor = cut.data();
    std::size_t tokens = 0;
    while (char* token = next_token(&cursor, delimiters.c_str())) {
        if (std::strlen(token) == 0 || ++tokens > text.size())
            __builtin_trap();
        (void)next_token_delimiter();
    }
    std::string hex = text;
    if (hex_to_bytes(hex.data()) > text.size() / 2)
        __builtin_trap();
    (void)compare_nocase(text.c_str(), delimiters.c_str());
    return 0;
}
