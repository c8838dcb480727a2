/*
 * Splits a text into blank-separated tokens, in order, using CTokenizer with a single-blank
 * delimiter.
 */
#include "screens/shared/words.h"

#include "platform/tokenizer.h"

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> tokens;
    CTokenizer walk(text, " ");
    while (walk.HasMoreTokens()) tokens.push_back(walk.NextToken());
    return tokens;
}
