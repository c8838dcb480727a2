#pragma once
// Handing the process over to the updater of the install directory.
#include <string>

// Replaces this process by "./updater.exe" with "updater.exe" and the four words as its
// arguments. Returns only when that could not be done (reported).
void ExecUpdater(std::string words[4]);
