/*
 * Splits text at runs of blanks; leading, trailing and repeated blanks yield no empty words.
 */
#include "screens/match/match_fill.h"

std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}
