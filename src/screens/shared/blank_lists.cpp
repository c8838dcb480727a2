/*
 * Splits text at spaces into words, skipping runs of spaces, so " a  b " gives "a" and "b".
 */
#include "screens/shared/blank_lists.h"

std::vector<std::string> ListWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = text.find(' ', at);
        words.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = end;
    }
    return words;
}
