#pragma once
// What the match screens' fills share: splitting blank-separated lists, and the fill's bound
// (CFillWait).
#include "data/fill_wait.h"

#include <string>
#include <vector>

// The words of a list separated by runs of blanks (IDs, ratings, a balance); none for blanks.
std::vector<std::string> SplitAtBlanks(const std::string& text);
