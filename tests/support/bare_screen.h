#pragma once
// An in-game screen of the tests' own that carries the common frame and nothing else, so that
// only the frame acts while it is shown.
#include <string>

inline const std::string kBareScreen = "BareTestScr";

// Registers it once per process, after the client has built its screens.
void RegisterBareScreen();
