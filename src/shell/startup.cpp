#include "shell/startup.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "net/server_comms.h"
#include "net/version_tag.h"
#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/sound_system.h"
#include "platform/surface.h"
#include "platform/trace.h"
#include "platform/wad_archive.h"
#include "platform/window.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_attempt.h"
#include "screens/frame/wait_ball.h"
#include "shell/screen_table.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

std::string g_TagVersion = "0.813";
std::string g_Edition;
std::string g_Partner;

namespace {

CSurface* g_MainBackBuffer = nullptr;
CSurface* g_LoadingPicture = nullptr; // kept for the life of the process

// One whitespace-delimited word of at most `limit` characters, as a fixed buffer read takes
// it (a longer word is split and its rest becomes the next word); empty when none is left.
std::string ReadWord(FILE* file, int limit)
{
    char buffer[256] = {};
    char format[16];
    std::snprintf(format, sizeof format, "%%%ds", limit);
    if (std::fscanf(file, format, buffer) != 1) return {};
    return buffer;
}

void CreateBackBuffer()
{
    g_MainBackBuffer = new CSurface;
    g_MainBackBuffer->Create(GetScreenWidth(), GetScreenHeight(), GetDisplayFormat());
    SetBackBuffer(g_MainBackBuffer);
    SetDisplaySurface(CreateDisplaySurface(g_MainBackBuffer->GetPixels(), kFormatDisplay,
                                           GetScreenWidth(), GetScreenHeight(), false));
    SetClipRect(0, 0, GetScreenWidth(), GetScreenHeight());
}

std::string CurrentDirectory()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

void ShowLoadingPicture()
{
    g_LoadingPicture = new CSurface;
    char extension[8] = {};
    if (FindImageFile("kelvor", extension)) {
        g_LoadingPicture->LoadImageFile((std::string("kelvor") + extension).c_str());
        if (g_LoadingPicture->GetPixels() == nullptr)
            TellUser("cannot load the loading picture kelvor%s in %s", extension, CurrentDirectory().c_str());
    } else {
        ReportError("Cant find loading graphic");
        TellUser("no loading picture (kelvor.BMP, .JPG or .TGA) in %s", CurrentDirectory().c_str());
    }
    if (g_LoadingPicture->GetPixels() != nullptr) {
        if (g_LoadingPicture->GetFormat() != GetDisplayFormat())
            g_LoadingPicture->ConvertFormat(GetDisplayFormat());
        // Clipped to the back buffer: a picture larger than the screen must not overrun it.
        CDisplayLock hold;
        g_LoadingPicture->Blit(0, 0, *g_MainBackBuffer);
    }
    BlitToPrimary(GetDisplaySurface(), 0, 0, GetScreenWidth(), GetScreenHeight(), 0, 0,
                  GetScreenWidth(), GetScreenHeight());
}

// Opens the archive parts and tells the user when there are none, or some are damaged.
void OpenArchive(const char* baseName)
{
    OpenWad(".\\", baseName);
    if (g_WadArchive.PartCount() == 0)
        TellUser("no archive part %s/%s000.WAD", CurrentDirectory().c_str(), baseName);
    for (const std::string& part : g_WadArchive.DamagedParts())
        TellUser("damaged archive part %s/%s; its files are missing", CurrentDirectory().c_str(),
                 part.substr(part.find_last_of('\\') + 1).c_str());
}

void LoadStartLayout(const char* name)
{
    if (auto* screen = dynamic_cast<CScreen*>(FindObject(name))) screen->LoadLayoutFile();
}

// A click on the client's own QUIT that came while a wait held the interface thread: every
// wait only looks until the pump has handed the click to the screens, so QUIT acts at once.
bool g_QuitClickHeld = false;

// The buttons that end the program (the frame's QUIT asks first, then "exit to windows" ends it).
bool IsQuitButton(CScreenObject* object)
{
    const std::string& name = object->GetName();
    if (name != "QuitBut" && name != "QuitToWinBut") return false;
    auto* button = dynamic_cast<CSelectButton*>(object);
    return button == nullptr || !button->IsDisabled();
}

// A shown QUIT button of the shown tree under the point.
bool QuitButtonAt(CScreenObject* object, int x, int y)
{
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CScreenObject* child = object->GetChild(i);
        if (child == nullptr || !child->IsVisible()) continue;
        if (IsQuitButton(child) && child->HitTest(x, y)) return true;
        if (QuitButtonAt(child, x, y)) return true;
    }
    return false;
}

// While a wait holds the interface thread: the window keeps answering, a close or SIGTERM ends
// every wait, and so does a click on QUIT until the click has been handed over.
bool PumpDuringWait()
{
    if (PumpWhileWaiting()) return true;
    if (!g_QuitClickHeld) {
        int x = 0, y = 0;
        CScreenObject* screen = GetCurrentScreen();
        g_QuitClickHeld = screen != nullptr && QueuedLeftRelease(&x, &y) && QuitButtonAt(screen, x, y);
    }
    return g_QuitClickHeld;
}

// The display went away under the program: nothing can be drawn or asked any more. The
// threads are ended in order and the process with them, with one line saying why; what is on
// disk was written through temporary files and stays whole.
void EndForLostDisplay()
{
    TellUser("the connection to the display was lost; ending");
    EndAllWaits();
    CancelLoginAttempts();
    JoinLoginAttempts();
    DisconnectFromServer();
    std::fflush(nullptr);
    ::_exit(1);
}

} // namespace

void ReadCredentialsFile(const std::string& commandLine)
{
    if (commandLine.empty()) return;
    FILE* file = std::fopen(commandLine.c_str(), "r");
    if (file == nullptr) return;
    g_CmdLineUser = ReadWord(file, 79);
    g_CmdLinePassword = ReadWord(file, 79);
    g_CredentialsGiven = 1;
    std::fclose(file);
}

void SetEditionTexts()
{
    switch (g_Model) {
    case 1: g_Edition = "INT_TEST"; g_Partner = "KELVOR"; break;
    case 2: g_Edition = "DLD"; g_Partner = "QUORVINE"; break;
    case 3: g_Edition = "MAG"; g_Partner = "QUORVINE"; break;
    default: g_Edition = "RETAIL"; g_Partner = "QUORVINE"; break;
    }
    g_VersionTag = g_Partner + "-" + g_Edition + "-" + g_TagVersion + "-" + g_ClientVersion;
    g_VersionText = "VERSION " + g_ClientVersion;
}

void SwapUpdater(RenameFunction renameFile)
{
    if (renameFile == nullptr) renameFile = std::rename;
    if (!DataFileExists("updater.exe.new")) return;
    std::string updater = ResolvePath("updater.exe");
    std::string backup = ResolvePath("updater.bak");
    std::string fresh = ResolvePath("updater.exe.new");
    std::remove(backup.c_str());
    bool moved = renameFile(updater.c_str(), backup.c_str()) == 0;
    if (renameFile(fresh.c_str(), updater.c_str()) != 0 && moved) {
        // Never leave the install without an updater: put the old one back.
        renameFile(backup.c_str(), updater.c_str());
    }
}

bool ReadVersionUpgrade(std::string words[4])
{
    if (!DataFileExists(".version.upgrade")) return false;
    FILE* file = OpenDataFile(".version.upgrade", "r");
    if (file == nullptr) return false;
    for (int i = 0; i < 4; ++i) words[i] = ReadWord(file, 255);
    CloseDataFile(file);
    return true;
}

void HandOverToUpdater()
{
    std::string words[4];
    if (ReadVersionUpgrade(words)) ExecUpdater(words);
}

void StartUp(const std::string& commandLine)
{
    g_Quitting = 0;
    g_CredentialsGiven = 0;
    ResumeWaits();
    ForgetMissingRecords();
    ReadCredentialsFile(commandLine);
    ReadInstallSettings();
    SetEditionTexts();
    SwapUpdater();
    HandOverToUpdater();
    ReadSettings();
    ProtectStoredPassword();
    SetPingHandler(SendPing);
    CreateRenderWindow(800, 600);
    SetDisplayLostHandler(EndForLostDisplay);
    SetWaitPump(PumpDuringWait);
    SetWindowTitle(("Tarnwick (" + g_VersionText + ")").c_str());
    CreateBackBuffer();
    OpenArchive(g_Model == 2 ? "WADFILEDL" : "WADFILE");
    ShowLoadingPicture();
    InitServerComms();
    LoadPlayerNames();
    LoadTeamTables();
    LoadShortTeamNames();
    LoadNationalityCodes();
    BuildScreens();
    LoadStartLayout("HomeScr");
    LoadStartLayout("LoginScr");
    LoadStartLayout("CommonScr");
    SwitchScreen("IntroScr", "", "");
}

namespace {

int g_StillPasses = 0; // passes in a row that neither drew nor took input or server lines

// One pass; when idle is set and the pass has drawn nothing and taken no server line by the
// time it pumps, the pump may wait for events until the next tick is due. Without its tick the
// pass only takes input.
bool RunPass(bool idle, bool tick)
{
    // Whatever a pass does (a click, a screen change, a refresh) waits for the server for one
    // bound at most.
    CFillWait pass;
    const uint32_t before = LoopActivity();
    if (tick) {
        Tick();
        if (g_Model != 2) UpdateSound();
    }
    int wait = 1;
    if (idle && LoopActivity() == before) {
        g_StillPasses = std::min(g_StillPasses + 1, kMaxIdleTicks);
        wait = std::max(IdleWaitMs(g_StillPasses), 1);
    } else {
        g_StillPasses = 0;
    }
    bool quit = PumpMessagesWaiting(wait);
    if (g_QuitClickHeld) {
        // The pump has handed the held click over: QUIT has ended the program or asked first.
        g_QuitClickHeld = false;
        if (!quit) ResumeWaits();
    }
    if (LoopActivity() != before) g_StillPasses = 0;
    // Objects that screens removed during this pass are no longer on any traversal's path.
    DeleteDeferredObjects();
    return quit;
}

} // namespace

bool MainLoopPass()
{
    return RunPass(false, true);
}

bool InputPass()
{
    return RunPass(false, false);
}

int IdleWaitMs(int ticks)
{
    // The next whole 1/60 s tick is due when the carried remainder reaches 1000 (ms x 60).
    const int untilTicks = (1000 * std::max(ticks, 1) - g_TickRemainder + 59) / 60;
    const int since = static_cast<int>(GetTime() - g_LastTickTime);
    return std::clamp(untilTicks - since, 0, untilTicks);
}

bool IdleMainLoopPass()
{
    return RunPass(true, true);
}

void ShutDown()
{
    // Quitting never waits on the server: what has not come by now is not waited for, and a
    // sign-in under way gives up. The window goes first, so the user sees the end at once.
    EndAllWaits();
    CancelLoginAttempts();
    HideRenderWindow();
    // The wait ball draws into the back buffer, which goes below.
    StopWaitBall();
    SwitchScreen("", "", "");
    DeleteDeferredObjects();
    // A sign-in still under way ends before its connection is closed.
    JoinLoginAttempts();
    DisconnectFromServer();
    ShutdownWindow();
    SetBackBuffer(nullptr);
    delete g_MainBackBuffer;
    g_MainBackBuffer = nullptr;
}

int TarnwickMain(const std::string& commandLine)
{
    StartUp(commandLine);
    while (!IdleMainLoopPass()) {
    }
    ShutDown();
    ReleaseWindowSystem();
    return 0;
}
