#pragma once
// Numbers from the server as the screens compute with and show them.
#include "platform/tokenizer.h" // ClampToInt, for the sums these numbers go into

#include <string>

// "%d,%03d" of the thousands and the rest ("45,012", "0,500"); a negative number is shown
// plainly ("-1"), not as groups of its digits.
std::string ThousandGroupsText(int value);
