/*
 * Owns the screen registry and the one current screen, routes platform input and drawing through
 * CScreenEventHandler to that screen, and turns elapsed time into 1/60 s ticks. A switch runs
 * ChangeScreenNow (tell the old screen, hide it, pick the new one, publish its name) and then
 * FullRedraw (prepare, show with presenting off, redraw, drop the ticks). SendEvent delivers
 * events only to the current screen's tree. The published name is the only copy guarded for other
 * threads.
 */
#include "ui/screen_manager.h"

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"

#include <climits>
#include <mutex>

// Never destroyed: screens live until the process ends and stay reachable through it.
CScreenObject& g_ManagerScreens = *new CScreenObject("ManagerScreens");
// Null after a switch to an empty name until the next switch; every dispatcher checks for it.
CScreenObject* g_CurrentScreen = nullptr;
std::string g_CurrentScreenName;
CScreenEventHandler g_ScreenEventHandler;

int g_FrameTicks = 0;
// The last step's time in thousandths of a tick (elapsed ms times 60 plus the carried remainder),
// capped at INT_MAX.
int g_TickAccumulator = 0;
int g_TickRemainder = 0;
uint32_t g_LastTickTime = 0;

bool g_RedrawEnabled = true;
// Off while a new screen is being shown, so its drawing in progress is not copied to the window.
std::atomic<bool> g_PresentEnabled{false};
bool g_MouseClaimed = false;
bool g_HelpActive = false;
uint32_t g_HelpTimer = 0;
bool g_HelpOpen = false;

namespace {

// The name other threads read; the interface thread's g_CurrentScreenName may not be read
// from there, because a switch rewrites it.
std::mutex g_SharedNameMutex;
std::string g_SharedScreenName;

void PublishCurrentScreenName()
{
    std::lock_guard<std::mutex> hold(g_SharedNameMutex);
    if (g_CurrentScreen != nullptr) g_SharedScreenName = g_CurrentScreen->GetName();
    else g_SharedScreenName.clear();
}

} // namespace

CScreenEventHandler::CScreenEventHandler()
{
    SetEventHandler(this);
}

void CScreenEventHandler::Update()
{
    if (m_Screen != nullptr) m_Screen->Update();
}

void CScreenEventHandler::OnMouseMove(int x, int y)
{
    if (m_Screen != nullptr) m_Screen->OnMouseMove(x, y);
}

void CScreenEventHandler::OnLButtonDown()
{
    if (m_Screen != nullptr) m_Screen->OnLButtonDown();
}

void CScreenEventHandler::OnLButtonUp()
{
    if (m_Screen != nullptr) m_Screen->OnLButtonUp();
}

void CScreenEventHandler::OnRButtonDown()
{
    if (m_Screen != nullptr) m_Screen->OnRButtonDown();
}

void CScreenEventHandler::OnRButtonUp()
{
    if (m_Screen != nullptr) m_Screen->OnRButtonUp();
}

void CScreenEventHandler::OnMouseWheel(int delta)
{
    if (m_Screen != nullptr) m_Screen->OnMouseWheel(delta);
}

void CScreenEventHandler::OnSystemCursorShown()
{
    if (m_Screen != nullptr) m_Screen->OnSystemCursorShown();
}

void CScreenEventHandler::OnSystemCursorHidden()
{
    if (m_Screen != nullptr) m_Screen->OnSystemCursorHidden();
}

void CScreenEventHandler::OnKeyDown(int vk)
{
    if (m_Screen != nullptr) m_Screen->OnKeyDown(vk);
}

void CScreenEventHandler::OnKeyUp(int vk)
{
    if (m_Screen != nullptr) m_Screen->OnKeyUp(vk);
}

void CScreenEventHandler::OnChar(char c)
{
    if (m_Screen != nullptr) m_Screen->OnChar(c);
}

void CScreenEventHandler::OnPaint()
{
    if (m_Screen != nullptr) m_Screen->Redraw();
}

void CScreenEventHandler::DrawScreen()
{
    if (m_Screen == nullptr) return;
    CDisplayLock hold;
    m_Screen->Draw();
}

void CScreenEventHandler::DrawScreenAll()
{
    if (m_Screen == nullptr) return;
    CDisplayLock hold;
    m_Screen->DrawAll();
}

void CScreenEventHandler::HideScreen()
{
    if (m_Screen != nullptr) m_Screen->Hide();
}

void CScreenEventHandler::ShowScreen()
{
    if (m_Screen != nullptr) m_Screen->Show();
}

void AdvanceTicks(unsigned elapsedMs)
{
    // Whole 1/60 s ticks with the remainder carried, so the ticks add up to elapsed time
    // exactly however fast the loop runs.
    long long t = static_cast<long long>(elapsedMs) * 60 + g_TickRemainder;
    // For 17 ms with 990 carried: t = 17*60 + 990 = 2010, giving 2 ticks with 10 carried, and the
    // accumulator holds 2010.
    g_TickAccumulator = t > INT_MAX ? INT_MAX : static_cast<int>(t);
    g_TickRemainder = static_cast<int>(t % 1000);
    g_FrameTicks = static_cast<int>(t / 1000);
}

void Tick()
{
    AdvanceTicks(GetElapsedMs());
    g_ScreenEventHandler.Update();
}

unsigned GetElapsedMs()
{
    uint32_t now = GetTime();
    uint32_t elapsed = now - g_LastTickTime;
    g_LastTickTime = now;
    return elapsed;
}

int GetFrameTicks()
{
    return g_FrameTicks;
}

int GetTickAccumulator()
{
    return g_TickAccumulator;
}

void SendEvent(std::string target, std::string message)
{
    if (g_CurrentScreen != nullptr) g_CurrentScreen->HandleEvent(target, message);
}

void DispatchEvent(std::string target, std::string message)
{
    SendEvent(std::move(target), std::move(message));
}

CScreenObject* FindObject(const std::string& name)
{
    return g_ManagerScreens.FindChild(name);
}

void RegisterScreen(CScreenObject* screen)
{
    g_ManagerScreens.AddChild(screen);
}

void ChangeScreenNow(const std::string& name)
{
    if (!name.empty()) {
        SendEvent("ScreenChanging", name);
        g_ScreenEventHandler.HideScreen();
        // An unknown name still sends ScreenChanging and hides the old screen, but keeps it as
        // current under its old name.
        if (CScreenObject* found = FindObject(name)) {
            g_CurrentScreen = found;
            g_ScreenEventHandler.SetScreen(found);
            g_CurrentScreenName = name;
        }
    } else {
        g_ScreenEventHandler.HideScreen();
        g_CurrentScreen = nullptr;
        g_ScreenEventHandler.SetScreen(nullptr);
    }
    // Published on both branches, so other threads see an empty name once the current screen is
    // cleared.
    PublishCurrentScreenName();
}

void FullRedraw()
{
    if (g_CurrentScreen == nullptr) return;
    {
        // The wait ball's thread draws through the same clip rectangle while screens change.
        CDisplayLock hold;
        SetClipRect(0, 0, GetScreenWidth(), GetScreenHeight());
    }
    g_CurrentScreen->Prepare();
    // Presenting stays off while Show runs, so the full Redraw afterwards is the first picture of
    // the new screen to be copied out.
    g_PresentEnabled = false;
    g_ScreenEventHandler.ShowScreen();
    g_PresentEnabled = true;
    g_CurrentScreen->Redraw();
    // The time spent preparing the screen yields no ticks.
    g_TickRemainder = 0;
    g_TickAccumulator = 0;
    GetElapsedMs();
}

void SwitchToScreen(const std::string& name)
{
    // Switching to the current screen does nothing; an empty name clears the current screen unless
    // the stored name is already empty.
    if (name == g_CurrentScreenName) return;
    // The name is copied: it may be a message that the switch itself replaces.
    std::string target = name;
    ChangeScreenNow(target);
    if (!target.empty()) FullRedraw();
}

void SwitchScreen(std::string screen, std::string object, std::string message)
{
    // With a screen current, the switch goes through that screen's HandleEvent (CScreen answers
    // ChangeScreen after broadcasting), so its children see the change first; with none, it
    // happens directly.
    if (g_CurrentScreen != nullptr) SendEvent("ChangeScreen", screen);
    else SwitchToScreen(screen);
    // The object's event goes to the screen that is current after the switch.
    if (!object.empty()) SendEvent(object, message);
}

CScreenObject* GetCurrentScreen()
{
    return g_CurrentScreen;
}

std::string GetCurrentScreenName()
{
    std::lock_guard<std::mutex> hold(g_SharedNameMutex);
    return g_SharedScreenName;
}

void DrawScreen()
{
    g_ScreenEventHandler.DrawScreen();
}

void PresentRect(int x, int y, int w, int h)
{
    // Only the part inside the picture is copied: on a picture 640 wide, x = 600 and w = 100 copy
    // 40 columns, and an empty result copies nothing.
    if (!g_PresentEnabled) return;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (w > GetScreenWidth() - x) w = GetScreenWidth() - x;
    if (h > GetScreenHeight() - y) h = GetScreenHeight() - y;
    if (w <= 0 || h <= 0) return;
    BlitToPrimary(GetDisplaySurface(), x, y, w, h, x, y, w, h);
}
