/*
 * Defines the login globals and BootRoomFieldText, which erases the separators from its own copy.
 */
#include "screens/login/login_globals.h"

unsigned char g_OfflineMode;
CManagerData g_MyManager;
CTeamData g_MyTeam;
std::string g_UserName;
std::string g_Password;
std::string g_TeamSubmitted;

std::string BootRoomFieldText(std::string text)
{
    std::erase_if(text, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
    return text;
}
