#pragma once
#include <string>

// The version tag that the registry dialogue sends ("PARTNER-EDITION-0.813-1.009"); built by
// start-up, "0.0" until then.
extern std::string g_VersionTag;
