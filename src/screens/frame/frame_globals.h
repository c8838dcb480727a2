#pragma once
// Set by the common frame when the user quits; start-up clears it first of all.
extern unsigned char g_Quitting;
