#include "data/offline_copies.h"
#include "platform/offline.h"

unsigned char g_OfflineMode;
CManagerData g_MyManager;
CTeamData g_MyTeam;
