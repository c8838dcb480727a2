#include "screens/login/login_globals.h"

unsigned char g_OfflineMode;
CManagerData g_MyManager;
CTeamData g_MyTeam;
std::string g_UserName;
std::string g_Password;
std::string g_TeamSubmitted;
