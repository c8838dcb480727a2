/*
 * Unit tests for the string tokenizer, the integer text helpers and the packed colour type.
 * CTokenizer is driven through FirstToken/NextToken/HasMoreTokens walks, CountTokens, TokenAt
 * indexing, key=value splitting, FindField lookups and JoinTokens. The tables pin down how empty
 * text and leading, repeated and trailing delimiters are handled. The number helpers are checked
 * at the int limits, and CColour's channel accessors are checked against its packed value and its
 * byte order in memory.
 */
#include "platform/colour.h"
#include "platform/tokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Every token as FirstToken then NextToken while HasMoreTokens gives them.
std::vector<std::string> Walk(const std::string& text, const std::string& delimiters)
{
    // Walk starts with FirstToken rather than NextToken, so a leading delimiter shows up as an
    // empty first token, as in the ",a" case.
    CTokenizer t(text, delimiters);
    // The first token is taken without asking HasMoreTokens, so empty text and text made only of
    // delimiters still give one empty token.
    std::vector<std::string> tokens{t.FirstToken()};
    while (t.HasMoreTokens()) tokens.push_back(t.NextToken());
    return tokens;
}

} // namespace

TEST(Tokenizer, WalksCountsAndIndexesTokens)
{
    using V = std::vector<std::string>;
    // Each row gives the tokens a full walk must produce and the count CountTokens must report,
    // which is the same number in every row.
    struct Case {
        const char* text;
        const char* delimiters;
        V tokens;
        int count;
    } cases[] = {
        {"", ",", {""}, 1},
        {"x", "|", {"x"}, 1},
        {"x|y", "|", {"x", "y"}, 2},
        {"x||y", "|", {"x", "y"}, 2},
        {"a,,b,", ",", {"a", "b"}, 2},
        {",a", ",", {"", "a"}, 2},           // leading delimiter: empty first token
        {",,a,,", ",", {"", "a"}, 2},
        {"a b,c", ", ", {"a", "b", "c"}, 3}, // each character delimits on its own
        {"abc", "", {"abc"}, 1},
        {"|", "|", {""}, 1},
    };
    // Each row is checked three ways: a walk, CountTokens on a fresh tokenizer, and TokenAt on
    // that same tokenizer after CountTokens has run.
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(c.text, c.delimiters), c.tokens) << '"' << c.text << '"';
        CTokenizer t(c.text, c.delimiters);
        EXPECT_EQ(t.CountTokens(), c.count) << '"' << c.text << '"';
        // CountTokens moves the read position to the end, so HasMoreTokens is false afterwards and
        // NextToken returns "".
        EXPECT_FALSE(t.HasMoreTokens()) << "CountTokens leaves the position at the end";
        EXPECT_EQ(t.NextToken(), "");
        // TokenAt still indexes correctly after CountTokens has consumed the position, so it does
        // not depend on the walk position.
        for (int i = 0; i < static_cast<int>(c.tokens.size()); ++i)
            EXPECT_EQ(t.TokenAt(i), c.tokens[i]) << '"' << c.text << "\" token " << i;
    }
}

TEST(Tokenizer, NextTokenPastTheEndAndTokenAtOutOfRange)
{
    // The trailing delimiter in "a,,b," gives no empty last token, and the run ",," gives no empty
    // middle token.
    CTokenizer t("a,,b,", ",");
    EXPECT_EQ(t.FirstToken(), "a");
    EXPECT_EQ(t.NextToken(), "b");
    EXPECT_FALSE(t.HasMoreTokens());
    // Asking again after the end keeps returning "" rather than failing.
    EXPECT_EQ(t.NextToken(), "");
    EXPECT_EQ(t.NextToken(), "");

    CTokenizer ab("a,b", ",");
    // Every out-of-range index returns "", including INT_MAX and a negative one.
    EXPECT_EQ(ab.TokenAt(5), "");
    EXPECT_EQ(ab.TokenAt(INT_MAX), "");
    EXPECT_EQ(ab.TokenAt(-1), "");
    EXPECT_EQ(ab.TokenAt(1), "b");

    // Before any FirstToken, NextToken skips leading delimiters.
    CTokenizer fresh(",,x,y", ",");
    EXPECT_EQ(fresh.NextToken(), "x");
    EXPECT_EQ(fresh.NextToken(), "y");
    // Reset goes back to the state before any FirstToken, so leading delimiters are skipped again.
    fresh.Reset();
    EXPECT_EQ(fresh.NextToken(), "x");
}

TEST(Tokenizer, HoldsItsOwnCopyAndDelimitersCanChange)
{
    std::string text = "a|b,c";
    CTokenizer t(text, "|");
    // Changing the caller's string after construction has no effect on the tokens.
    text = "changed";
    EXPECT_EQ(t.TokenAt(1), "b,c");
    // SetDelimiters splits the same stored text again: "a|b,c" on "," gives "a|b" and "c".
    t.SetDelimiters(",");
    EXPECT_EQ(t.TokenAt(1), "c");

    CTokenizer copy;
    // A default-constructed tokenizer behaves like empty text: one empty token.
    EXPECT_EQ(copy.CountTokens(), 1);
    copy = t;
    EXPECT_EQ(copy.TokenAt(0), "a|b");
}

// The key is the text before the first '='. Any further '=' right after it are skipped ("==x"
// gives "x"), but later ones stay in the value ("a=b"). Text with no '=' is all key.
TEST(Tokenizer, KeyAndValueParts)
{
    struct Case { const char* text; const char* key; const char* value; } cases[] = {
        {"ChangeText=Hello", "ChangeText", "Hello"},
        {"ChangeText==x", "ChangeText", "x"},
        {"ChangeText=a=b", "ChangeText", "a=b"},
        {"NoValue=", "NoValue", ""},
        {"NoEquals", "NoEquals", ""},
        {"=v", "", "v"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CTokenizer t(c.text, "|");
        EXPECT_EQ(t.KeyPart(), c.key) << c.text;
        EXPECT_EQ(t.ValuePart(), c.value) << c.text;
    }
}

// Each '|' field is compared by its key part, case-sensitively. The output string is written only
// on a match and otherwise keeps "untouched". Empty text with an empty key matches its single
// empty field.
TEST(Tokenizer, FindField)
{
    struct Case { const char* text; const char* key; bool found; const char* value; } cases[] = {
        {"PLAYER|ID=7|NAME=Bob", "NAME", true, "Bob"},
        {"PLAYER|ID=7", "NAME", false, "untouched"},
        {"PLAYER|ID=7|NAME=Bob", "name", false, "untouched"}, // case-sensitive
        {"PLAYER|ID=7|NAME=Bob", "PLAYER", true, ""},         // the command word takes part
        {"ChangeText=a=b", "ChangeText", true, "a=b"},
        {"A=1||A=2", "A", true, "1"},                         // first match wins
        {"X=1||B=2", "B", true, "2"},                         // empty fields are skipped
        {"", "", true, ""},
    };
    for (const Case& c : cases) {
        CTokenizer t(c.text, "|");
        std::string value = "untouched";
        EXPECT_EQ(t.FindField(c.key, &value), c.found) << c.text << " / " << c.key;
        EXPECT_EQ(value, c.value) << c.text << " / " << c.key;
    }
}

// A run of delimiters becomes one separator, a run at the front gives one leading separator, and a
// run at the end gives none.
TEST(Tokenizer, JoinTokens)
{
    struct Case { const char* text; const char* delimiters; const char* separator; const char* joined; } cases[] = {
        {"one\ntwo", "\n", "^", "one^two"},
        {"one^two", "^", "\n", "one\ntwo"},
        {"a,,,b", ",", ";", "a;b"},   // a run becomes one separator
        {",,a,b", ",", ";", ";a;b"},  // a run in front: one separator in front
        {"a,b,,", ",", ";", "a;b"},   // a run at the end is dropped
        {"", ",", ";", ""},
        {"abc", ",", ";", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinTokens(c.text, c.delimiters, c.separator), c.joined) << c.text;
}

TEST(ValueHelpers, IntToStringAndStringToInt)
{
    EXPECT_EQ(IntToString(-12), "-12");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToString(INT_MAX), "2147483647");

    // StringToInt skips leading whitespace, takes one sign, and reads digits until the first
    // non-digit. It gives 0 when no digit follows the sign, so "- 5" is 0, and it clamps to the
    // int limits on overflow.
    struct Case { const char* text; int value; } cases[] = {
        {"42abc", 42},
        {"", 0},
        {"abc", 0},
        {"  \t-17", -17},
        {"+5", 5},
        {"- 5", 0},
        {"0012", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX}, // out of range stops at the limit
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueHelpers, ClampToIntStopsAtTheLimits)
{
    // Values inside the int range come back unchanged, and anything beyond either limit gives that
    // limit, up to LLONG_MAX and LLONG_MIN.
    struct Case { long long value; int clamped; } cases[] = {
        {0, 0},
        {-5, -5},
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN},
        {static_cast<long long>(INT_MAX) + 1, INT_MAX},
        {static_cast<long long>(INT_MIN) - 10800, INT_MIN},
        {LLONG_MAX, INT_MAX},
        {LLONG_MIN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampToInt(c.value), c.clamped) << c.value;
}

TEST(Colour, ComponentsMatchThePackedValue)
{
    // At four bytes the colour is exactly its one 32-bit packed value.
    static_assert(sizeof(CColour) == 4);
    // Constructor arguments run alpha, red, green, blue, which is high byte to low byte of the
    // packed value, so 0x12 is alpha.
    EXPECT_EQ(CColour(0x12, 0x34, 0x56, 0x78), CColour(0x12345678u));
    EXPECT_EQ(CColour(0xFF, 0, 0, 0).m_Value, 0xFF000000u);
    CColour c(0xA1B2C3D4u);
    EXPECT_EQ(c.A(), 0xA1);
    EXPECT_EQ(c.R(), 0xB2);
    EXPECT_EQ(c.G(), 0xC3);
    EXPECT_EQ(c.B(), 0xD4);
    // In memory: blue, green, red, alpha.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&c.m_Value);
    // These byte positions hold on a little-endian machine, where the low blue byte comes first.
    EXPECT_EQ(bytes[0], 0xD4);
    EXPECT_EQ(bytes[3], 0xA1);
}
