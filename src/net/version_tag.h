#pragma once
#include <string>

// The version tag that the registry dialogue sends ("PARTNER-EDITION-0.813-1.009"); built by
// start-up, empty until then.
extern std::string g_VersionTag;
