#pragma once
// What the match screens' fills share: splitting blank-separated lists, and one bound for all
// the waits of one fill (CFillWait, which every screen uses).
#include "data/fill_wait.h"

#include <string>
#include <vector>

// The words of a list separated by runs of blanks (IDs, ratings, a balance); none for blanks.
std::vector<std::string> SplitAtBlanks(const std::string& text);
