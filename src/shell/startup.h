#pragma once
// Start-up, the main loop and shut-down of the client, on the interface thread.
#include <string>

#include "net/credentials.h"
#include "platform/updater.h"
#include "platform/version_text.h"

extern std::string g_TagVersion;    // "0.813": only inside the version tag
extern std::string g_Edition;       // edition text from g_Model
extern std::string g_Partner;       // partner text from g_Model

// The steps of start-up that tests drive one at a time.
// Reads the two words of the credentials file that the command line names (at most 79
// characters each); a file that does not open is ignored.
void ReadCredentialsFile(const std::string& commandLine);
// Edition and partner texts from g_Model, then the version tag and the version text.
void SetEditionTexts();
// Puts "updater.exe.new" in place of "updater.exe", keeping the old one as "updater.bak";
// if the new one cannot be put in place, the old one is put back. Tests may pass their own
// rename to make a step fail.
using RenameFunction = int (*)(const char* from, const char* to);
void SwapUpdater(RenameFunction renameFile = nullptr);
// The four white-space separated words of ".version.upgrade", at most 255 characters each
// (a longer word is split), a missing one empty; false when there is no such file.
bool ReadVersionUpgrade(std::string words[4]);
// When ".version.upgrade" exists, replaces this process by "./updater.exe" with its four
// words as arguments. Returns only when that could not be done.
void HandOverToUpdater();

// Everything up to the first screen; the process is replaced instead when an update is
// pending. Never stops on a failure.
void StartUp(const std::string& commandLine);
// One pass of the main loop; returns true when the program is to end.
bool MainLoopPass();
// The same pass without its tick: the pass's bound, the event pump and the end-of-pass
// deletions. For drivers that hand input over as the loop does and want nothing else to run.
bool InputPass();
// Milliseconds from now until the given number of 1/60 s ticks after the last Tick are due.
int IdleWaitMs(int ticks = 1);
// MainLoopPass for the program's own loop: when the pass's tick presented nothing and no
// input or server line came since the last such pass, its pump waits for the next event up
// to the next tick instead of 1 ms. Each further still pass in a row waits one tick longer,
// up to kMaxIdleTicks: a still screen wakes about 15 times a second, and a change that
// comes only with ticks (a blinking caret) shows at most that many ticks late. Returns true
// when the program is to end.
constexpr int kMaxIdleTicks = 4;
bool IdleMainLoopPass();
void ShutDown();
// Start-up, the main loop until quit, shut-down. The command line is the program's arguments
// joined by blanks.
int TarnwickMain(const std::string& commandLine);
