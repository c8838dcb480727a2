// What the values of the settings file mean: arbitrary bytes as the file, read at start-up
// (install directory, edition, window, help, colour depth, sound volume, proxy and operator
// addresses). Every setting stays in its range, and a plain-text proxy password put under
// protection reads back as it was. The process works in a folder of its own, made at the
// first input and removed at exit.
#include "own_folder.h"
#include "platform/settings.h"
#include "platform/sound.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Defaults()
{
    g_Model = 0;
    g_FullScreen = g_HelpMode = g_ColourDepth32 = 1;
    g_ProxyType = g_ProxyPort = 0;
    g_ProxyHost.clear();
    g_ProxyUser.clear();
    g_ProxyPass.clear();
    SetSoundVolume(100);
}

void CheckText(const std::string& text)
{
    if (text.size() > 254) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        ::setenv("TARNWICK_REGISTRY", (std::string(fuzz::OwnFolder()) + "/registry.reg").c_str(), 1);
        return true;
    }();
    (void)ready;

    FILE* file = std::fopen(SettingsFilePath().c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    Defaults();
    const fuzz::CKeepDirectory here;
    ReadInstallSettings(); // makes the install directory current when the file names one
    if (g_Model < 0 || g_Model > 3) std::abort();
    ReadSettings();
    if ((g_FullScreen != 0 && g_FullScreen != 1) || (g_HelpMode != 0 && g_HelpMode != 1) ||
        (g_ColourDepth32 != 0 && g_ColourDepth32 != 1))
        std::abort();
    if (GetSoundVolume() < 0 || GetSoundVolume() > 100) std::abort();
    for (const std::string* text : {&g_ProxyHost, &g_ProxyUser, &g_ProxyPass, &g_RegistryHost, &g_WebSite})
        CheckText(*text);
    if (g_ProxyPass.find('\0') != std::string::npos) std::abort();

    // A password read in plain text is read the same once the file holds it protected.
    const std::string plain = g_ProxyPass;
    ProtectStoredPassword();
    g_ProxyPass.clear();
    ReadSettings();
    if (g_ProxyPass != plain) std::abort();
    return 0;
}
