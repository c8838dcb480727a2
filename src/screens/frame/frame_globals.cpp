#include "screens/frame/frame_globals.h"

unsigned char g_Quitting;
