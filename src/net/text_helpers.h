#pragma once
// Small text helpers of the socket module, working on plain NUL-terminated byte texts.
#include <cstddef>
#include <string>

// Rewrites the first n bytes of the buffer in place as 2n lowercase hexadecimal characters
// (high nibble first) and a terminator. The buffer must hold 2n + 1 bytes.
void bytes_to_hex(void* buffer, std::size_t n);

// Cuts the next token off *cursor, in place: leading delimiters are skipped, the delimiter
// that ends the token becomes a terminator and the cursor moves past every delimiter that
// follows. Returns null when the cursor, its text or what is left of it holds no token.
char* next_token(char** cursor, const char* delimiters);

// The delimiter that ended the last token cut on this thread ('\0' when it ran to the end).
char next_token_delimiter();

// 0 when the texts are equal ignoring the case of ASCII letters, otherwise not 0.
int compare_nocase(const char* a, const char* b);

// Rewrites a hexadecimal text in place as the bytes it spells, two digits a byte; stops at
// the first pair that is not two hexadecimal digits. Returns the byte count.
std::size_t hex_to_bytes(char* text);

// Seconds as "hh:mm:ss", with "%dd" in front when there are days; zero gives "0 seconds".
std::string format_duration(long long seconds);
