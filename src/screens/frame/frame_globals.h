#pragma once
// Set by the common frame when the user quits; start-up clears it first of all.
extern unsigned char g_Quitting;
// The current server time in seconds since 1970, moved on locally by the frame's clock;
// -1 until the first TIME record.
extern int g_ServerTime;
