#pragma once
#include <string>

// The settings of the one registry key, kept in a text file in registry-export syntax.
extern int g_Model;          // edition: 0 retail, 1 "Int", 2 "Dld" (no sound), 3 "Mag"
extern int g_FullScreen;     // default 1
extern int g_HelpMode;       // default 1
extern int g_ColourDepth32;  // default 1
extern int g_ProxyType;      // default 0
extern std::string g_ProxyHost;
extern int g_ProxyPort;
extern std::string g_ProxyUser;
extern std::string g_ProxyPass;
// Operator addresses, read but never written back: the registry server's host name (the login
// details' host text is "registry" followed by it) and the operator's web site.
extern std::string g_RegistryHost;
extern std::string g_WebSite;

// "Install Dir" becomes the current directory; "Model" sets g_Model.
void ReadInstallSettings();
// Every other value into its global; a missing or unreadable value leaves the global alone.
void ReadSettings();
// Every value but "Install Dir" and "Model", replacing their lines and keeping all others.
void WriteSettings();
// A step of writing the file that tests make fail (the tests run as root, so permissions
// cannot); a failed write leaves half the bytes in the temporary file.
enum class SettingsWriteFault { None, Write, Flush, Rename };
void SetSettingsWriteFaultForTests(SettingsWriteFault fault);

// Path of the settings file: TARNWICK_REGISTRY (a relative one is taken from the directory
// the program started in), else $XDG_CONFIG_HOME/tarnwick/registry.reg, else
// ~/.config/tarnwick/registry.reg.
std::string SettingsFilePath();
// The per-user key that protects "ProxyPass": "tarnwick.key" beside the settings file.
std::string SettingsKeyFilePath();
