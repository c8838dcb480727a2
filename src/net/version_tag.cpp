/*
 * Defines the shared version tag, which is "0.0" until something assigns it.
 */
#include "net/version_tag.h"

std::string g_VersionTag = "0.0";
