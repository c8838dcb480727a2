#pragma once
#include <cstdint>
// The one render window and its input, on SDL2. SDL events are dispatched to the registered
// CEventHandler as the program expects them: Windows virtual-key numbers, characters as
// Latin-1 bytes (Return, Backspace, Tab and Escape also arrive as characters), wheel deltas in
// multiples of 120, mouse positions in picture coordinates. Everything but PostPingEvent runs
// on the interface thread.

struct SDL_Window;
class CEventHandler;

extern int g_ScreenWidth;  // client size given to CreateRenderWindow (800 x 600)
extern int g_ScreenHeight;
inline int GetScreenWidth() { return g_ScreenWidth; }
inline int GetScreenHeight() { return g_ScreenHeight; }

extern int g_CtrlDown;  // modifier state kept by the key events (nonzero = down)
extern int g_ShiftDown;

// Opens the window with its display, the sound hook and the 10-second keep-alive timer.
// Returns the timer id (0 when the timer could not be started).
int CreateRenderWindow(int width, int height);
void SetWindowTitle(const char* text);
// One pass of the event pump: dispatches every queued event, waiting up to 1 ms for one when
// the queue is empty. Returns the quit flag.
bool PumpMessages();
// The same with a wait of up to waitMs (0: none) when the queue is empty.
bool PumpMessagesWaiting(int waitMs);
void RequestQuit();
// While the interface thread waits for the server: takes the window system's events in, so the
// desktop never takes the window for hung, but dispatches none to the program. A close of the
// window (or SIGTERM) is noted and ends the program; exposed parts are shown again from the
// back buffer. Returns the quit flag.
bool PumpWhileWaiting();
// A left-button release held in the queue (as PumpWhileWaiting leaves input): true with its
// place in picture coordinates. The event stays queued.
bool QueuedLeftRelease(int* x, int* y);
// Called once when the connection to the display is lost (the X server died, or the window was
// destroyed under the program), on whichever thread met it; it must not return. Without one
// the window system ends the process on its own.
void SetDisplayLostHandler(void (*handler)());
// Takes the window off the desktop at once (shut-down goes on behind it).
void HideRenderWindow();
// Stops the timer, the display and sound, and shows the system cursor. The window stays.
void ShutdownWindow();
// At the very end of the process: closes the window and the video system.
void ReleaseWindowSystem();

void SetEventHandler(CEventHandler* handler);
CEventHandler* GetEventHandler();
void SetWindowActive(bool active);
bool IsWindowActive();
bool IsSystemCursorShown();

// Last pointer position in picture coordinates (negative or beyond the picture while the
// mouse is captured outside the window); returns the buttons (bit 0 left, bit 1 right).
int GetMouseState(int* x, int* y);
void SetMousePos(int x, int y);
// Negative while the key is down, as the key events so far have left it.
short GetAsyncKey(int vk);
// Opens a web address with the desktop's handler (xdg-open, no shell).
void OpenURL(const char* text);

// The keep-alive: the timer posts an event that runs PingTimerProc on the interface thread
// inside PumpMessages. PingTimerProc calls the handler that the network layer registers.
void PingTimerProc();
void SetPingHandler(void (*handler)());
void PostPingEvent(); // any thread

// Idle waiting of the main loop. Activity is anything that makes a pass worth repeating at
// once: an event dispatched, a picture presented, a server line handled. A pass without any
// may wait longer for events in PumpMessagesWaiting; the event that WakeMainLoop posts ends
// that wait.
uint32_t LoopActivity();
void NoteLoopActivity(); // any thread
void WakeMainLoop();     // any thread: counts as activity and ends a wait for events

SDL_Window* GetRenderWindow();
