#pragma once
// The headless application: starts the client core in a fresh install directory with SDL's
// dummy drivers, steps main-loop passes, injects input as window events and hands them over in
// a main-loop pass without its tick (so they run through the window's dispatch into the event
// handler inside the pass's bound, as in the program), and reads the back buffer, the current
// screen and any object by name. One per process: the core keeps its screens until the process ends
// (CTest runs every test in its own process).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/colour.h"

class CScreenObject;
class TempDir;

struct AppOptions {
    std::string model = "Retail";    // "Model" setting
    std::string commandLine;         // as main() would pass it
    bool loadingPicture = true;      // a 24-bit "kelvor.TGA" in the install directory
    int pictureWidth = 800;
    int pictureHeight = 600;
    CColour pictureColour = CColour(0xFF3060C0u);
    bool fullScreen = false;
    // A directory copied whole into the install directory first (say the built game
    // directory, TARNWICK_BINARY_DIR "/game"); none when empty.
    std::filesystem::path gameDir;
    // Files put into the install directory before start-up (relative path -> bytes).
    std::map<std::string, std::string> files;
};

class AppHarness {
public:
    explicit AppHarness(const AppOptions& options = AppOptions());
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Main-loop passes (tick, sound hook, event pump, deferred deletions); true when the
    // last pass asked to end the program.
    bool Step(int passes = 1);
    // Shut-down now (the destructor does it otherwise).
    void Stop();
    // A main-loop pass without its tick: the queued input inside the pass's bound, then the
    // end-of-pass deletions. True when the program is to end.
    bool Pump();

    void MouseMove(int x, int y);
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    void LeftClick(int x, int y);
    void RightClick(int x, int y);
    void Wheel(int steps);
    void KeyDown(int vk);
    void KeyUp(int vk);
    void PressKey(int vk);
    // Latin-1 text, delivered as the window's text input.
    void TypeText(const std::string& latin1);

    // A pixel of the back buffer (0xAARRGGBB).
    CColour BackBufferPixel(int x, int y) const;
    std::string CurrentScreen() const;
    CScreenObject* Object(const std::string& name) const;
    const std::filesystem::path& InstallDir() const;

private:
    std::unique_ptr<TempDir> m_Dir;
    bool m_Running = false;
    std::string m_RegistryPath;
};

// Queues a move to the point (picture coordinates) and a left press and release there, as the
// window system would, without a pass: the next pump, or a wait's look at held input, finds
// them. May be called from any thread.
void QueueLeftClick(int x, int y);
// Queues a window event (an SDL_WINDOWEVENT_* code) for the client's window, as the window
// system would; the next pump delivers it.
void PushWindowEvent(int event);
// A pixel of the window as last presented (0xRRGGBB); 0 outside the window.
uint32_t WindowPixel(int x, int y);
// A 24-bit uncompressed TGA of one colour, top row first.
std::string MakeSolidTga(int width, int height, CColour colour);
// The settings file text for an install directory.
std::string MakeSettingsFile(const std::string& installDir, const std::string& model,
                             bool fullScreen);
