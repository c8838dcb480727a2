/*
 * Storage for the frame's globals; those without an initializer start at zero.
 */
#include "screens/frame/frame_globals.h"

#include "data/offline_copies.h"

unsigned char g_Quitting;
int32_t g_TimeReply;
int g_ServerTime = -1;
std::string g_CallPartner;
std::string g_ChatBoxState = "Down";
int g_NextMatchAlertTime;
