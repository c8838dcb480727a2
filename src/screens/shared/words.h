#pragma once
// Splitting a blank-separated list (IDs of a line-up, numbers of a balance).
#include <string>
#include <vector>

// The blank-separated words of a text; runs of blanks count as one.
std::vector<std::string> SplitWords(const std::string& text);
