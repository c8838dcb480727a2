#pragma once
// Splitting text at delimiter characters, and the decimal conversions in which every value
// of the client is held.
#include <string>

class CTokenizer {
public:
    CTokenizer() = default;
    CTokenizer(std::string text, std::string delimiters);

    void SetDelimiters(std::string delimiters);
    void Reset();

    // The text up to the first delimiter; a leading delimiter gives an empty first token.
    std::string FirstToken();
    // Skips the run of delimiters at the scan position; "" when only delimiters remain.
    std::string NextToken();
    bool HasMoreTokens() const;
    // An empty text counts 1; leaves the scan position at the end.
    int CountTokens();
    // Token n (0 is the first); "" when the tokens run out or n is negative.
    std::string TokenAt(int n);

    // "KEY=VALUE": the text before the first "=", leaving the scan position on it.
    std::string KeyPart();
    // The rest of the text after the run of "=" at the scan position.
    std::string ValuePart();
    // Looks through the fields of the text for one whose key is key (exact match); writes its
    // value and returns true, or returns false leaving *value alone.
    bool FindField(const std::string& key, std::string* value);

private:
    int Length() const { return static_cast<int>(m_Text.size()); }
    int FindDelimiter(int from) const;     // first delimiter at or after from, or the length
    int FindNonDelimiter(int from) const;  // first other character at or after from, or -1

    std::string m_Text;
    std::string m_Delimiters;
    int m_TokenStart = -1;
    int m_Position = 0;
    int m_Count = 0;
};

// Every run of delimiters between tokens becomes one separator; a run at the start becomes a
// separator in front, a run at the end is dropped.
std::string JoinTokens(const std::string& text, const std::string& delimiters,
                       const std::string& separator);

std::string IntToString(int value);
// As atoi (leading blanks, a sign, digits up to the first other character, 0 when there is
// no number), except that a number out of range stops at INT_MIN or INT_MAX.
int StringToInt(const std::string& text);
// True for a text that is empty or only blanks: a field the server left without a value.
bool IsBlank(const std::string& text);
// A sum or difference worked out in 64 bits, stored where an int is kept: the nearest int.
int ClampToInt(long long value);
