#pragma once
// The global objects that tie screen objects to the platform: the root of all screens, the
// current screen, the input handler, string events, screen switching, the 60 Hz tick and the
// switches for redrawing and presenting.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/event_handler.h"
#include "ui/screen_object.h"

// Passes the window's input to the current screen; does nothing while no screen is set.
class CScreenEventHandler : public CEventHandler {
public:
    CScreenEventHandler(); // registers itself with the window (SetEventHandler)

    void Update() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;
    void OnRButtonDown() override;
    void OnRButtonUp() override;
    void OnMouseWheel(int delta) override;
    void OnSystemCursorShown() override;
    void OnSystemCursorHidden() override;
    void OnKeyDown(int vk) override;
    void OnKeyUp(int vk) override;
    void OnChar(char c) override;
    void OnPaint() override;

    void SetScreen(CScreenObject* screen) { m_Screen = screen; }
    CScreenObject* GetScreen() const { return m_Screen; }
    void DrawScreen();
    void DrawScreenAll();
    void HideScreen();
    void ShowScreen();

private:
    CScreenObject* m_Screen = nullptr;
};

extern CScreenObject& g_ManagerScreens; // "ManagerScreens": every screen is its child; lives until the process ends
extern CScreenObject* g_CurrentScreen;
extern std::string g_CurrentScreenName;  // interface thread; compared by SwitchToScreen
extern CScreenEventHandler g_ScreenEventHandler;

extern int g_FrameTicks;        // whole 1/60 s ticks since the previous main-loop pass
extern int g_TickAccumulator;   // elapsed ms x 60 plus the carried remainder, last Tick
extern int g_TickRemainder;     // 0..999, carried to the next Tick
extern uint32_t g_LastTickTime; // clock value of the last GetElapsedMs

extern bool g_RedrawEnabled;               // Redraw does nothing while false
extern std::atomic<bool> g_PresentEnabled; // PresentRect copies only while true (any thread)
extern bool g_MouseClaimed;  // an object has taken the pointer in this mouse-move pass
extern bool g_HelpActive;    // help bubbles on
extern uint32_t g_HelpTimer; // when the pointer came to rest on an object with help; 0: none
extern bool g_HelpOpen;      // "OpenHelp" sent and no "CloseHelp" since

// Once per main-loop pass: counts the ticks, then the current screen's Update.
void Tick();
// The tick arithmetic of Tick for a given elapsed time.
void AdvanceTicks(unsigned elapsedMs);
unsigned GetElapsedMs();
int GetFrameTicks();
int GetTickAccumulator();

// Synchronous: the current screen's HandleEvent; nothing when no screen is current.
void SendEvent(std::string target, std::string message);
void DispatchEvent(std::string target, std::string message);
CScreenObject* FindObject(const std::string& name);
// Adds a screen under the root.
void RegisterScreen(CScreenObject* screen);

void SwitchToScreen(const std::string& name);
// The old screen is told ("ScreenChanging", name) and hidden, and the named one made current,
// without preparing, showing or drawing it. An empty name leaves no screen current.
void ChangeScreenNow(const std::string& name);
// Prepares, shows (presenting off) and draws the whole current screen, and restarts the ticks.
void FullRedraw();
void SwitchScreen(std::string screen, std::string object, std::string message);
CScreenObject* GetCurrentScreen();
// The current screen's name, empty when none. Safe from any thread; it may be one switch old.
std::string GetCurrentScreenName();

// Draws the current screen into the back buffer (the caller sets the clip rectangle).
void DrawScreen();
// Copies a rectangle of the back buffer to the window while presenting is on; the rectangle
// is clamped to the picture first. Any thread.
void PresentRect(int x, int y, int w, int h);
