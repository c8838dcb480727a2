/*
 * Defines the two version strings; the caption starts out empty.
 */
#include "platform/version_text.h"

std::string g_ClientVersion = "1.009";
std::string g_VersionText;
