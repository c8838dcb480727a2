#pragma once
// Splitting a blank-separated list: ID lists, positions, line-ups, balances.
#include <string>
#include <vector>

// The words of a text; runs of blanks count as one, and a text of blanks has none.
std::vector<std::string> SplitWords(const std::string& text);
