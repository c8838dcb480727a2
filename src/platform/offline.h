#pragma once
// Set by the login screen while the user works offline; locks then do nothing and the
// store's accessors answer from the local copies. Defined with the login screen.
extern unsigned char g_OfflineMode;
