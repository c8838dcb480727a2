/*
 * Storage for the command-line login details, empty until start-up fills them.
 */
#include "net/credentials.h"

std::string g_CmdLineUser;
std::string g_CmdLinePassword;
int g_CredentialsGiven = 0;
