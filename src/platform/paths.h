#pragma once
#include <cstdint>
#include <string>

// Turns a name as the program spells it ("Layout\HomeScr.TXT") into a path that opens here:
// "\" becomes "/", and each component that does not exist under its exact spelling is
// matched without regard to case. Components that match nothing keep the given spelling,
// so new files are created as named. found (when given) tells whether every component
// exists. Directory listings are cached and read again when a directory's modification
// time changes, so a name that exists nowhere costs no directory read.
std::string ResolvePath(const std::string& name, bool* found = nullptr);
// Directories read by ResolvePath so far (for tests and benchmarks).
uint64_t DirectoryReads();
