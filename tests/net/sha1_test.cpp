/*
 * Checks the SHA-1 context API (new, init, update, final, delete) against published digests and
 * against itself when the input is fed in pieces of various sizes. It also checks the text helpers
 * the network code uses: in-place hex conversion each way, a tokenizer that remembers the
 * delimiter which ended each token, case-insensitive comparison and duration formatting.
 */
#include "net/sha1.h"
#include "net/text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Hashes in pieces of the given size, so block boundaries are crossed in every way.
std::string Sha1Hex(const std::string& text, std::size_t piece = 0)
{
    sha1_context* context = sha1_new();
    EXPECT_NE(context, nullptr);
    sha1_init(context);
    // With no piece size, text.size() + 1 makes the loop run once with the whole text. Empty text
    // makes no update call at all, which the empty-string vector covers.
    if (piece == 0)
        piece = text.size() + 1;
    for (std::size_t at = 0; at < text.size(); at += piece)
        sha1_update(context, text.data() + at, std::min(piece, text.size() - at));
    // 41 bytes: the 20-byte digest is expanded in place to 40 hex characters plus a terminator.
    unsigned char out[41];
    sha1_final(context, out);
    sha1_delete(context);
    bytes_to_hex(out, 20);
    return reinterpret_cast<char*>(out);
}

} // namespace

TEST(Sha1, StandardVectors)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { "abc", "a9993e364706816aba3e25717850c26c9cd0d89d" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
          "84983e441c3bd26ebaae4aa1f95129e5e54670f1" },
        { std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f" },
        // Padding that just fits the last block, just spills over, and a full block.
        { std::string(55, 'q'), "7b271259bf2d2d3311f75d398745f5309ff76e09" },
        { std::string(56, 'q'), "cc30d5bc02bd26f3da6c5801880078dad9a63032" },
        { std::string(64, 'q'), "ce2798652a5cbba06c6f736ddeca9724e479e5b7" },
    };
    for (const Case& c : cases) {
        // Each vector is hashed whole and in 7-byte pieces, so the million-byte case also crosses
        // block boundaries at many offsets.
        EXPECT_EQ(Sha1Hex(c.text), c.digest) << "length " << c.text.size();
        EXPECT_EQ(Sha1Hex(c.text, 7), c.digest) << "length " << c.text.size() << " in pieces";
    }
    // Lengths around the padding limits: feeding in pieces must not change the digest.
    for (std::size_t length : { 55u, 56u, 63u, 64u, 65u, 119u, 120u }) {
        std::string text(length, 'q');
        EXPECT_EQ(Sha1Hex(text, 1), Sha1Hex(text)) << "length " << length;
        EXPECT_EQ(Sha1Hex(text, 13), Sha1Hex(text)) << "length " << length;
    }
}

TEST(Sha1, DigestMayOverwriteTheHashedText)
{
    char buffer[41] = "abc";
    // A context on the stack works without sha1_new or sha1_delete.
    sha1_context context;
    sha1_init(&context);
    sha1_update(&context, buffer, 3);
    sha1_final(&context, reinterpret_cast<unsigned char*>(buffer));
    bytes_to_hex(buffer, 20);
    EXPECT_STREQ(buffer, "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(TextHelpers, BytesToHexInPlace)
{
    unsigned char buffer[9] = { 0x00, 0x0f, 0xa5, 0xff };
    // Four bytes become eight hex characters plus a terminator, so the buffer needs 9 bytes.
    bytes_to_hex(buffer, 4);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "000fa5ff");

    unsigned char empty[1] = { 'z' };
    // A zero length still writes the terminator, overwriting the first byte.
    bytes_to_hex(empty, 0);
    EXPECT_EQ(empty[0], '\0');
}

TEST(TextHelpers, HexToBytes)
{
    char text[] = "00fFa5Zz";
    // Upper and lower case are both accepted, and each decoded byte is written over the start of
    // the same buffer.
    EXPECT_EQ(hex_to_bytes(text), 3u); // stops at the pair that is not hexadecimal
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0xa5);

    char odd[] = "abc";
    // An odd trailing character is ignored: "abc" yields only the pair "ab".
    EXPECT_EQ(hex_to_bytes(odd), 1u);
    EXPECT_EQ(static_cast<unsigned char>(odd[0]), 0xab);
}

TEST(TextHelpers, NextToken)
{
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
        std::vector<char> ends; // delimiter remembered after each token
    };
    // Leading and repeated delimiters are skipped. In ",,a,,b", "a" ends at ',' and "b" ends at
    // the end of the string ('\0'). With an empty delimiter set, the whole text is one token.
    const Case cases[] = {
        { ",,a,,b", ",", { "a", "b" }, { ',', '\0' } },
        { ",,,", ",", {}, {} },
        { "", ",", {}, {} },
        { "SEED abc123\r\n", " ,\t\r\n", { "SEED", "abc123" }, { ' ', '\r' } },
        { "CONNECT|MSG=ID already exists!", " ,\t\r\n|", { "CONNECT", "MSG=ID", "already", "exists!" },
          { '|', ' ', ' ', '\0' } },
        { "plain", "", { "plain" }, { '\0' } },
    };
    for (const Case& c : cases) {
        std::string storage = c.text;
        char* cursor = storage.data();
        for (std::size_t i = 0; i < c.tokens.size(); ++i) {
            char* token = next_token(&cursor, c.delimiters);
            ASSERT_NE(token, nullptr) << c.text << " token " << i;
            EXPECT_EQ(token, c.tokens[i]) << c.text;
            EXPECT_EQ(next_token_delimiter(), c.ends[i]) << c.text << " token " << i;
        }
        // Once exhausted, the cursor keeps giving nullptr on every later call.
        EXPECT_EQ(next_token(&cursor, c.delimiters), nullptr) << c.text;
        EXPECT_EQ(next_token(&cursor, c.delimiters), nullptr) << c.text << " again";
    }

    // A null cursor pointer and a cursor that points at null both give nullptr.
    EXPECT_EQ(next_token(nullptr, ","), nullptr);
    char* none = nullptr;
    EXPECT_EQ(next_token(&none, ","), nullptr);
}

TEST(TextHelpers, NextTokenSwitchesDelimitersMidLine)
{
    // The dialogues cut the first token with one set and the rest with another.
    char line[] = "CONNECT FAIL MSG=Bad password=x";
    char* cursor = line;
    EXPECT_STREQ(next_token(&cursor, " "), "CONNECT");
    EXPECT_STREQ(next_token(&cursor, " "), "FAIL");
    EXPECT_STREQ(next_token(&cursor, "="), "MSG");
    // With only '=' as delimiter, the space inside "Bad password" stays part of the token.
    EXPECT_STREQ(next_token(&cursor, "="), "Bad password");
    EXPECT_STREQ(next_token(&cursor, "="), "x");
    EXPECT_EQ(next_token(&cursor, "="), nullptr);
}

TEST(TextHelpers, CompareNocase)
{
    EXPECT_EQ(compare_nocase("Login", "LOGIN"), 0);
    EXPECT_EQ(compare_nocase("", ""), 0);
    // Only zero versus non-zero is checked, so the sign of the result is left unspecified here.
    EXPECT_NE(compare_nocase("LOGIN", "LOGINS"), 0);
    EXPECT_NE(compare_nocase("a", "b"), 0);
    EXPECT_NE(compare_nocase("\xC9", "\xE9"), 0); // only ASCII letters fold
}

TEST(TextHelpers, FormatDuration)
{
    // Zero and negative durations both print as "0 seconds".
    EXPECT_EQ(format_duration(0), "0 seconds");
    EXPECT_EQ(format_duration(-5), "0 seconds");
    EXPECT_EQ(format_duration(59), "00:00:59");
    EXPECT_EQ(format_duration(3661), "01:01:01");
    // 183845 seconds is 2 days, 3 hours, 4 minutes and 5 seconds, and the days are prefixed with
    // "d".
    EXPECT_EQ(format_duration(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2d03:04:05");
}
