#pragma once
#include <cstdint>
#include <string>

// Turns a name as the program spells it ("Layout\HomeScr.TXT") into a path that opens here:
// "\" becomes "/", and each component that does not exist under its exact spelling is
// matched without regard to case. Components that match nothing keep the given spelling,
// so new files are created as named. found (when given) tells whether every component
// exists. What each directory holds is cached and learnt again when the directory's
// modification time changes; a directory left alone for two minutes is looked at (one
// stat) at most every 100 ms, so a file added to it from outside is found within that time
// and a look-up in between costs no system call. Other directories are looked at on every
// look-up.
std::string ResolvePath(const std::string& name, bool* found = nullptr);
// Drops everything cached: after a change of the current directory, and after the program
// writes or renames a file, so that its own files are found at once.
void ForgetDirectoryListings();
// Changes whenever an answer of ResolvePath may have changed: when something cached is
// dropped or learnt again, at every look-up through a directory that is not left alone, and
// every 100 ms.
// Callers that keep what they derived from look-ups keep it while this stays the same.
uint64_t DirectoryGeneration();
// Directories read by ResolvePath so far (for tests and benchmarks).
uint64_t DirectoryReads();
