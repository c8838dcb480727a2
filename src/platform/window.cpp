/*
 * Runs the program's one SDL window on the interface thread. CreateRenderWindow creates the window
 * hidden, together with display and sound. Each PumpMessagesWaiting pass drains the SDL queue
 * through Dispatch, which turns keyboard, text, mouse and window events into calls on the
 * registered CEventHandler. Dispatch writes the file-level state: the key-down table, the last
 * mouse position and buttons, the quit flag and the cursor state; the getters read it. Two user
 * event types registered at creation carry the keep-alive ping and the wake-up, and atomics hold
 * what other threads touch. ShutdownWindow, then ReleaseWindowSystem, end it.
 */
#include "platform/window.h"

#include "platform/display.h"
#include "platform/event_handler.h"
#include "platform/keys.h"
#include "platform/movie_wait.h"
#include "platform/settings.h"
#include "platform/sound_system.h"
#include "platform/trace.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

// The process environment, handed to posix_spawnp so xdg-open sees the same variables as the
// program.
extern char** environ;

int g_ScreenWidth = 800;
int g_ScreenHeight = 600;
int g_CtrlDown = 0;
int g_ShiftDown = 0;

namespace {

constexpr Uint32 kPingPeriodMs = 10000;

SDL_Window* g_RenderWindow = nullptr;
CEventHandler* g_EventHandler = nullptr;
unsigned char g_WindowActive = 0;
int g_SystemCursorShown = 1;
bool g_PointerInside = false;
int g_MouseX = 0;
int g_MouseY = 0;
int g_MouseButtons = 0;
unsigned char g_QuitRequested = 0;
// Indexed by virtual-key code, where nonzero means down. Only key events set entries, and focus
// loss clears the whole table.
unsigned char g_KeyDown[256];
SDL_TimerID g_PingTimer = 0;
// Stays zero until SDL_RegisterEvents succeeds. While zero, posting is skipped and Dispatch never
// matches these types.
std::atomic<Uint32> g_PingEventType{0};
std::atomic<Uint32> g_WakeEventType{0};
std::atomic<bool> g_WakePending{false}; // one wake event queued is enough
// Bumped by every dispatched event and by NoteLoopActivity from any thread, with relaxed ordering.
std::atomic<uint32_t> g_LoopActivity{0};
std::atomic<void (*)()> g_PingHandler{nullptr};
std::atomic<void (*)()> g_DisplayLostHandler{nullptr};
std::atomic<bool> g_DisplayLost{false};

// Xlib ends the process itself when this returns; the handler ends it in order instead. A
// second thread that meets the dead connection waits here while the first one ends it.
int OnDisplayConnectionLost(::Display*)
{
    // exchange returns the old value, so only the thread that flips the flag from false runs the
    // handler. Any later thread goes straight to the endless wait.
    if (!g_DisplayLost.exchange(true)) {
        if (auto handler = g_DisplayLostHandler.load()) handler();
    }
    for (;;) SDL_Delay(1000);
}

bool KeyHeld(int vk)
{
    // Codes outside 1..255 read as not held, including the 0 that marks an unmapped key.
    return vk > 0 && vk < 256 && g_KeyDown[vk] != 0;
}

Uint32 PingTimerCallback(Uint32 interval, void*)
{
    // Runs on SDL's timer thread, so it only posts an event. The handler runs later in Dispatch on
    // the interface thread.
    PostPingEvent();
    return interval;
}

void UpdatePointerInside(int windowX, int windowY)
{
    int w = 0, h = 0;
    if (g_RenderWindow != nullptr) SDL_GetWindowSize(g_RenderWindow, &w, &h);
    // Without a window, w and h stay 0 and the pointer counts as outside. With an 800 x 600
    // window, x = 800 is already outside.
    g_PointerInside = windowX >= 0 && windowY >= 0 && windowX < w && windowY < h;
}

// Typed text arrives as UTF-8; the program works in Latin-1, so what does not fit is dropped.
void DeliverText(const char* utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        unsigned cp;
        int extra;
        // The lead byte gives the sequence length and its payload bits: 0xxxxxxx is one byte,
        // 110xxxxx two, 1110xxxx three and 11110xxx four. Any other byte, such as a stray
        // continuation byte, is skipped on its own.
        if (*p < 0x80) { cp = *p; extra = 0; }
        else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { ++p; continue; }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // A byte that is not a continuation ends the sequence without being consumed and is
            // read next as a lead byte. The terminating NUL stops a cut-off sequence the same way.
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            // Adds six payload bits per continuation byte. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9,
            // delivered as that Latin-1 byte. E2 82 AC gives 0x20AC, which is dropped below.
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        // Control characters come from the key events themselves.
        if (ok && cp >= 32 && cp != 127 && cp < 256 && g_EventHandler != nullptr)
            g_EventHandler->OnChar(static_cast<char>(cp));
    }
}

void OnKeyEvent(const SDL_KeyboardEvent& key, bool down)
{
    // Keys without a virtual-key code change no state and reach no handler.
    int vk = VirtualKeyFromSdl(key.keysym.sym);
    if (vk == 0) return;
    // Read before this event updates the table and combined with SDL's modifier mask, so either
    // source is enough to count Alt or Ctrl as held.
    bool altHeld = KeyHeld(VK_MENU) || (key.keysym.mod & KMOD_ALT) != 0;
    bool ctrlHeld = KeyHeld(VK_CONTROL) || (key.keysym.mod & KMOD_CTRL) != 0;
    g_KeyDown[vk] = down ? 1 : 0;
    // Both keys of a modifier share one code: it stays down while either of them is.
    if (int side = SideKeyFromSdl(key.keysym.sym); side != 0) {
        g_KeyDown[side] = down ? 1 : 0;
        // Side codes come in adjacent left/right pairs counted from VK_LSHIFT. An even offset
        // pairs with the next code, an odd one with the previous.
        const int other = (side - VK_LSHIFT) % 2 == 0 ? side + 1 : side - 1;
        // Example: releasing left Shift while right Shift is down leaves the shared code down (0 |
        // 1 = 1).
        g_KeyDown[vk] = g_KeyDown[side] | g_KeyDown[other];
    }

    // Alt+Enter toggles full screen once per press; a held key's repeats do not toggle again.
    if (down && vk == VK_RETURN && altHeld && key.repeat == 0 && g_MovieWaiting == 0) {
        // Skipped while g_MovieWaiting is nonzero. The toggle returns before any handler call, so
        // the program never sees this key.
        ToggleFullScreen();
        return;
    }
    // With Alt held (and not Ctrl) keys are system keys, which the program never sees; the
    // release of Alt itself while Ctrl is held is an ordinary key release.
    if ((altHeld || vk == VK_MENU) && !ctrlHeld) return;

    // Updated after the table, so they include this event. They are reached only by events that
    // pass the Alt filter above.
    g_CtrlDown = KeyHeld(VK_CONTROL) ? 1 : 0;
    g_ShiftDown = KeyHeld(VK_SHIFT) ? 1 : 0;
    if (down) {
        if (g_EventHandler == nullptr) return;
        g_EventHandler->OnKeyDown(vk);
        // These keys also produce characters, as the program expects of its text fields.
        if (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)
            g_EventHandler->OnChar(static_cast<char>(vk));
    } else {
        if (vk == VK_MENU) g_CtrlDown = 0;
        if (g_EventHandler != nullptr) g_EventHandler->OnKeyUp(vk);
    }
}

void OnWindowEvent(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // Only sets the flag, which PumpMessagesWaiting returns.
        g_QuitRequested = 1;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetWindowActive(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetWindowActive(false);
        // Keys released while another window has the focus never reach us.
        std::memset(g_KeyDown, 0, sizeof g_KeyDown);
        break;
    case SDL_WINDOWEVENT_ENTER:
        g_PointerInside = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        g_PointerInside = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        RestorePrimary();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        RestorePrimary();
        if (g_EventHandler != nullptr) g_EventHandler->OnPaint();
        break;
    default:
        break;
    }
}

void Dispatch(const SDL_Event& e)
{
    // Counted before anything else, so wake and ping events count as activity too.
    g_LoopActivity.fetch_add(1, std::memory_order_relaxed);
    // The != 0 test keeps an unregistered type from matching. A wake only clears the pending flag,
    // so the next WakeMainLoop can post again.
    if (e.type == g_WakeEventType.load() && e.type != 0) {
        g_WakePending = false;
        return;
    }
    if (e.type == g_PingEventType.load() && e.type != 0) {
        PingTimerProc();
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        g_QuitRequested = 1;
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKeyEvent(e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        DeliverText(e.text.text);
        break;
    case SDL_MOUSEMOTION: {
        UpdatePointerInside(e.motion.x, e.motion.y);
        int x = e.motion.x, y = e.motion.y;
        WindowToPicture(&x, &y); // stays signed while the mouse is captured outside
        g_MouseX = x;
        g_MouseY = y;
        if (g_EventHandler != nullptr) g_EventHandler->OnMouseMove(x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            // Bit 0 is left and bit 1 is right, as GetMouseState returns them.
            g_MouseButtons |= 1;
            if (g_EventHandler != nullptr) g_EventHandler->OnLButtonDown();
            // Keep receiving the pointer, and the release, outside the window.
            CDisplayLock hold;
            SDL_CaptureMouse(SDL_TRUE);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            g_MouseButtons |= 2;
            if (g_EventHandler != nullptr) g_EventHandler->OnRButtonDown();
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            g_MouseButtons &= ~1;
            if (g_EventHandler != nullptr) g_EventHandler->OnLButtonUp();
            CDisplayLock hold;
            SDL_CaptureMouse(SDL_FALSE);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            g_MouseButtons &= ~2;
            if (g_EventHandler != nullptr) g_EventHandler->OnRButtonUp();
        }
        break;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.y;
        // Flipped devices report inverted y; negating makes a positive value mean the same
        // direction on every device.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps == 0) break; // sideways only
        if (g_EventHandler != nullptr) {
            // Hover state is made current before the wheel is handled.
            g_EventHandler->OnMouseMove(g_MouseX, g_MouseY);
            // One notch becomes 120: two notches up give 240, one down gives -120.
            g_EventHandler->OnMouseWheel(steps * 120);
        }
        break;
    }
    default:
        break;
    }
}

void UpdateSystemCursor()
{
    // Hides the system cursor while the pointer is inside and shows it outside, telling the
    // handler once per change. g_SystemCursorShown makes repeated calls do nothing.
    if (g_RenderWindow == nullptr) return;
    if (g_PointerInside) {
        if (g_SystemCursorShown == 1) {
            {
                CDisplayLock hold;
                SDL_ShowCursor(SDL_DISABLE);
            }
            g_SystemCursorShown = 0;
            if (g_EventHandler != nullptr) g_EventHandler->OnSystemCursorHidden();
        }
    } else if (g_SystemCursorShown == 0) {
        g_SystemCursorShown = 1;
        {
            CDisplayLock hold;
            SDL_ShowCursor(SDL_ENABLE);
        }
        if (g_EventHandler != nullptr) g_EventHandler->OnSystemCursorShown();
    }
}

} // namespace

int CreateRenderWindow(int width, int height)
{
    // The window surface must be the driver's own framebuffer (shared memory image), never a
    // texture of a GPU renderer: the wait animation presents from its own thread, and a GL
    // context belongs to one thread (SDL would also recreate the window to get one).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        ReportError("Cant start the video system: %s", SDL_GetError());
    g_SystemCursorShown = 1;
    {
        CDisplayLock hold;
        g_RenderWindow = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
    }
    // A null window is only reported. Functions such as SetWindowTitle and SetMousePos check
    // g_RenderWindow and return early.
    if (g_RenderWindow == nullptr) TellUser("cannot open the window (is there a display?): %s", SDL_GetError());
    // Registers two consecutive types: the first carries the ping, the second the wake. On failure
    // both stay 0, and posting either is skipped.
    Uint32 type = SDL_RegisterEvents(2);
    if (type == static_cast<Uint32>(-1)) {
        ReportError("Cant register the keep-alive event");
    } else {
        g_PingEventType = type;
        g_WakeEventType = type + 1;
    }
    g_ScreenWidth = width;
    g_ScreenHeight = height;
    InitDisplay(width, height);
    // When g_Model is 2, sound is disabled without calling InitSound, and ShutdownWindow skips the
    // sound teardown for the same value. A failed InitSound also leaves sound disabled.
    if (g_Model == 2) SetSoundEnabled(false);
    else if (!InitSound()) SetSoundEnabled(false);
    // Started after the event types are set, so the first ping has a type to post.
    g_PingTimer = SDL_AddTimer(kPingPeriodMs, PingTimerCallback, nullptr);
    g_WindowActive = 1;
    SDL_StartTextInput();
    return g_PingTimer;
}

void SetWindowTitle(const char* text)
{
    if (g_RenderWindow == nullptr) return;
    CDisplayLock hold;
    SDL_SetWindowTitle(g_RenderWindow, text);
}

bool PumpMessages()
{
    return PumpMessagesWaiting(1);
}

bool PumpMessagesWaiting(int waitMs)
{
    UpdateSystemCursor();
    // Before the window or SDL events exist there is nothing to pump, and the quit flag is
    // returned as is.
    if (g_RenderWindow == nullptr && SDL_WasInit(SDL_INIT_EVENTS) == 0) return g_QuitRequested != 0;
    {
        CDisplayLock hold;
        SDL_PumpEvents();
    }
    SDL_Event e;
    int handled = 0;
    // Drains the whole queue first. The wait below happens only when this loop found nothing.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Dispatch(e);
        ++handled;
    }
    if (handled == 0) {
        // Nothing queued: wait for the next event instead of spinning the processor.
        int got;
        {
            CDisplayLock hold;
            // A waitMs of 0 skips the wait entirely. A WakeMainLoop event from another thread ends
            // a longer wait early.
            got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : 0;
        }
        if (got != 0) {
            Dispatch(e);
            // Anything that arrived along with the event that ended the wait is drained in the
            // same pass.
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                Dispatch(e);
        }
    }
    return g_QuitRequested != 0;
}

void RequestQuit()
{
    g_QuitRequested = 1;
}

bool PumpWhileWaiting()
{
    if (g_RenderWindow == nullptr && SDL_WasInit(SDL_INIT_EVENTS) == 0) return g_QuitRequested != 0;
    {
        CDisplayLock hold;
        SDL_PumpEvents();
    }
    SDL_Event e;
    // Takes at most one quit event per call. Key, text and mouse events stay queued, where
    // QueuedLeftRelease can look at them.
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) g_QuitRequested = 1;
    // Window events are the window manager's; the screens get the input once the wait is over.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            g_QuitRequested = 1;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Exposure and size changes restore the picture without asking the handler to paint.
            RestorePrimary();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetWindowActive(false);
            std::memset(g_KeyDown, 0, sizeof g_KeyDown);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetWindowActive(true);
            break;
        default:
            break;
        }
    }
    return g_QuitRequested != 0;
}

bool QueuedLeftRelease(int* x, int* y)
{
    SDL_Event events[32];
    // Peeks, so nothing leaves the queue. Only the first 32 button releases are examined, and the
    // earliest left release wins.
    const int count = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP);
    for (int i = 0; i < count; ++i) {
        if (events[i].button.button != SDL_BUTTON_LEFT) continue;
        *x = events[i].button.x;
        *y = events[i].button.y;
        WindowToPicture(x, y);
        return true;
    }
    return false;
}

void HideRenderWindow()
{
    if (g_RenderWindow == nullptr) return;
    CDisplayLock hold;
    SDL_HideWindow(g_RenderWindow);
    // Pumping pushes the hide out to the window system now rather than at the next pass.
    SDL_PumpEvents();
}

void ShutdownWindow()
{
    if (g_PingTimer != 0) {
        SDL_RemoveTimer(g_PingTimer);
        g_PingTimer = 0;
    }
    ShutdownDisplay();
    if (g_Model != 2) {
        UnloadAllSounds();
        ShutdownSound();
    }
    if (g_SystemCursorShown == 0) {
        g_SystemCursorShown = 1;
        CDisplayLock hold;
        SDL_ShowCursor(SDL_ENABLE);
    }
}

void ReleaseWindowSystem()
{
    CDisplayLock hold;
    // The pointer is cleared, so later window calls return early instead of touching a destroyed
    // window.
    if (g_RenderWindow != nullptr) SDL_DestroyWindow(g_RenderWindow);
    g_RenderWindow = nullptr;
    SDL_Quit();
}

void SetDisplayLostHandler(void (*handler)())
{
    g_DisplayLostHandler = handler;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Xlib's I/O-error hook is installed only for a non-null handler under the x11 driver. Under
    // other drivers the handler is stored but never called from here.
    if (handler != nullptr && driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(OnDisplayConnectionLost);
}

void SetEventHandler(CEventHandler* handler)
{
    g_EventHandler = handler;
}

CEventHandler* GetEventHandler()
{
    return g_EventHandler;
}

void SetWindowActive(bool active)
{
    g_WindowActive = active ? 1 : 0;
}

bool IsWindowActive()
{
    return g_WindowActive != 0;
}

bool IsSystemCursorShown()
{
    return g_SystemCursorShown != 0;
}

int GetMouseState(int* x, int* y)
{
    if (x != nullptr) *x = g_MouseX;
    if (y != nullptr) *y = g_MouseY;
    return g_MouseButtons;
}

void SetMousePos(int x, int y)
{
    if (g_RenderWindow == nullptr) return;
    PictureToWindow(&x, &y);
    CDisplayLock hold;
    SDL_WarpMouseInWindow(g_RenderWindow, x, y);
}

short GetAsyncKey(int vk)
{
    // 0x8000 sets the sign bit of the 16-bit result, so a held key reads negative.
    return KeyHeld(vk) ? static_cast<short>(0x8000) : 0;
}

void OpenURL(const char* text)
{
    if (text == nullptr) return;
    // posix_spawnp takes non-const argv strings, hence the writable copies. The address goes in as
    // one argument, with no shell to interpret it.
    char program[] = "xdg-open";
    std::string address = text;
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid;
    // Searches PATH for xdg-open. A failure to start it is reported once and not retried.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        ReportError("Cant open %s", text);
        return;
    }
    // Reap it without making the caller wait for the browser.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

void PingTimerProc()
{
    if (auto handler = g_PingHandler.load()) handler();
}

void SetPingHandler(void (*handler)())
{
    g_PingHandler = handler;
}

uint32_t LoopActivity()
{
    return g_LoopActivity.load(std::memory_order_relaxed);
}

void NoteLoopActivity()
{
    g_LoopActivity.fetch_add(1, std::memory_order_relaxed);
}

void WakeMainLoop()
{
    NoteLoopActivity();
    Uint32 type = g_WakeEventType.load();
    // While one wake is queued and not yet dispatched, further calls post nothing. With no
    // registered type, only the activity count changes.
    if (type == 0 || g_WakePending.exchange(true)) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    // A failed push clears the flag so a later call can try again.
    if (SDL_PushEvent(&e) != 1) g_WakePending = false;
}

void PostPingEvent()
{
    Uint32 type = g_PingEventType.load();
    if (type == 0) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    // Has no pending flag, so each timer tick queues its own ping.
    SDL_PushEvent(&e);
}

SDL_Window* GetRenderWindow()
{
    return g_RenderWindow;
}
