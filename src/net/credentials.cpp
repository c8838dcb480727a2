#include "net/credentials.h"

int g_CredentialsGiven = 0;
std::string g_CmdLinePassword;
