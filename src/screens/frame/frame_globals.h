#pragma once
#include <string>

// Set by the common frame when the user quits; start-up clears it first of all.
extern unsigned char g_Quitting;
// The current server time in seconds since 1970, moved on locally by the frame's clock;
// -1 until the first TIME record.
extern int g_ServerTime;
// The manager ID of the one-to-one call partner; empty while there is no call.
extern std::string g_CallPartner;
// "Up" during a one-to-one call, "Down" otherwise.
extern std::string g_ChatBoxState;
// Server seconds from which the news flash reminds the manager to submit a team.
extern int g_NextMatchAlertTime;
