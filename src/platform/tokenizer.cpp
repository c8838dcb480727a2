/*
 * Splits a text into tokens at any character of a delimiter set, keeping one scan position that
 * FirstToken and NextToken both leave at the end of the token they return and that HasMoreTokens
 * only reads. CountTokens, TokenAt and FindField each restart with FirstToken, so they move that
 * position, and KeyPart and ValuePart share it to split one KEY=VALUE field. Free helpers convert
 * between int and decimal text.
 */
#include "platform/tokenizer.h"

#include <climits>
#include <cstdio>
#include <utility>

CTokenizer::CTokenizer(std::string text, std::string delimiters)
    : m_Text(std::move(text)), m_Delimiters(std::move(delimiters))
{
}

void CTokenizer::SetDelimiters(std::string delimiters)
{
    m_Delimiters = std::move(delimiters);
}

void CTokenizer::Reset()
{
    m_TokenStart = -1;
    m_Position = 0;
}

int CTokenizer::FindDelimiter(int from) const
{
    // At or past the end the answer is the length, so a token reaching the end takes the rest of
    // the text.
    if (from >= Length()) return Length();
    size_t at = m_Text.find_first_of(m_Delimiters, static_cast<size_t>(from));
    return at == std::string::npos ? Length() : static_cast<int>(at);
}

int CTokenizer::FindNonDelimiter(int from) const
{
    // -1 tells NextToken and HasMoreTokens that only delimiters, or nothing, remain.
    if (from >= Length()) return -1;
    size_t at = m_Text.find_first_not_of(m_Delimiters, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string CTokenizer::FirstToken()
{
    m_TokenStart = 0;
    m_Position = FindDelimiter(0);
    return m_Text.substr(0, static_cast<size_t>(m_Position));
}

std::string CTokenizer::NextToken()
{
    int start = FindNonDelimiter(m_Position);
    // The scan position stays where it was, so later calls keep returning "".
    if (start < 0) return {};
    m_TokenStart = start;
    m_Position = FindDelimiter(start);
    return m_Text.substr(static_cast<size_t>(start), static_cast<size_t>(m_Position - start));
}

bool CTokenizer::HasMoreTokens() const
{
    return FindNonDelimiter(m_Position) >= 0;
}

int CTokenizer::CountTokens()
{
    // With delimiter ",", "a,,b," gives "a", then "b", and a count of 2; the trailing comma adds
    // nothing.
    int count = 1;
    FirstToken();
    while (HasMoreTokens()) {
        NextToken();
        ++count;
    }
    m_Count = count;
    return count;
}

std::string CTokenizer::TokenAt(int n)
{
    if (n < 0) return {};
    std::string token = FirstToken();
    for (int i = 0; i < n; ++i) {
        token = NextToken();
        if (token.empty()) break; // ran out: every later call gives "" too
    }
    return token;
}

std::string CTokenizer::KeyPart()
{
    size_t at = m_Text.find('=');
    if (at == std::string::npos) at = m_Text.size();
    // The position marks the '=' (or the end when there is none) for ValuePart.
    m_Position = static_cast<int>(at);
    return m_Text.substr(0, at);
}

std::string CTokenizer::ValuePart()
{
    if (m_Position >= Length()) return {};
    // Skips the whole run of '=': "A==5" gives "5".
    size_t at = m_Text.find_first_not_of('=', static_cast<size_t>(m_Position));
    if (at == std::string::npos) return {};
    return m_Text.substr(at);
}

bool CTokenizer::FindField(const std::string& key, std::string* value)
{
    auto matches = [&](const std::string& field) {
        // Each field is split again by its own tokenizer, so this object's position moves only
        // through FirstToken and NextToken.
        CTokenizer pair(field, m_Delimiters);
        if (pair.KeyPart() != key) return false;
        if (value != nullptr) *value = pair.ValuePart();
        return true;
    };
    // The first field is tried even when empty, so a text starting with a delimiter matches an
    // empty key.
    if (matches(FirstToken())) return true;
    while (HasMoreTokens())
        if (matches(NextToken())) return true;
    return false;
}

std::string JoinTokens(const std::string& text, const std::string& delimiters,
                       const std::string& separator)
{
    CTokenizer tokens(text, delimiters);
    std::string joined = tokens.FirstToken();
    while (tokens.HasMoreTokens()) {
        joined += separator;
        joined += tokens.NextToken();
    }
    return joined;
}

std::string IntToString(int value)
{
    // 16 bytes hold the longest 32-bit int, "-2147483648", with its NUL.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

bool IsBlank(const std::string& text)
{
    // Only spaces count as blank; a tab makes the text non-blank.
    return text.find_first_not_of(' ') == std::string::npos;
}

int StringToInt(const std::string& text)
{
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate towards the sign so that INT_MIN itself is reachable.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX+1 keeps the sum from overflowing on long digit runs and lets
        // "-2147483648" negate exactly to INT_MIN; "99999999999" ends at INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int ClampToInt(long long value)
{
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}
