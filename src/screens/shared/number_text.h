#pragma once
// Numbers from the server as the screens compute with and show them.
#include <string>

// A sum or product worked out in 64 bits, stored in an int: past the ends it stops there.
int ClampToInt(long long value);

// "%d,%03d" of the thousands and the rest ("45,012", "0,500"); a negative number is shown
// plainly ("-1"), not as groups of its digits.
std::string ThousandGroupsText(int value);
