#pragma once
// The data items of the mail last shown, as two "|"-separated lists of names and values that
// reply forms fill in by name. The network thread empties them (a reply form for the
// program's own player actions must never see a mail's values) while the interface thread
// loads and walks them, so every touch goes through these functions, under one lock.
#include "platform/tokenizer.h"

#include <functional>
#include <string>

// Loads both lists, delimiter "|", read positions at the start.
void SetMailVars(const std::string& names, const std::string& values);
// Empties both lists (delimiter "|").
void ClearMailVars();
// Runs walk with the names and the values under the lock. The read positions persist
// between walks, so a walk that should start at the front rewinds the lists itself.
void WalkMailVars(const std::function<void(CTokenizer& names, CTokenizer& values)>& walk);
