#include "platform/offline.h"

unsigned char g_OfflineMode;
