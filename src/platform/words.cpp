/*
 * Collects, in order, every token CTokenizer yields from the text split at blanks.
 */
#include "platform/words.h"

#include "platform/tokenizer.h"

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    CTokenizer walk(text, " ");
    while (walk.HasMoreTokens()) words.push_back(walk.NextToken());
    return words;
}
