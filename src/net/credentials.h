#pragma once
// The login details named on the command line; set by start-up, read by the login screens.
#include <string>

extern int g_CredentialsGiven;          // 1 when the credentials file was read
extern std::string g_CmdLineUser;       // from the credentials file named on the command line
extern std::string g_CmdLinePassword;   // already in the prepared form the login sends
