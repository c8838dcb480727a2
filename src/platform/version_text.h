#pragma once
// The client's version texts, kept by start-up; the home screen rewrites the caption once the
// server has told its version.
#include <string>

extern std::string g_ClientVersion; // "1.009": shown to the user and ends the version tag
extern std::string g_VersionText;   // the caption: "VERSION " and the version shown
