#pragma once
#include <string>

// Turns a name as the program spells it ("Layout\HomeScr.TXT") into a path that opens here:
// "\" becomes "/", and each component that does not exist under its exact spelling is
// matched without regard to case. Components that match nothing keep the given spelling,
// so new files are created as named.
std::string ResolvePath(const std::string& name);
