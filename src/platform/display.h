#pragma once
// Putting the back buffer on the screen. All drawing is done in software into the back
// buffer; rectangles of it are copied into the SDL window surface and shown. Full screen is
// desktop full screen with the picture scaled and centred.
//
// Every present and every draw of the back buffer is serialised by the display lock: the wait
// animation draws and presents from its own thread while the interface thread is busy. The
// window layer also holds the lock while it pumps SDL events, so the window system connection
// is never used by two threads at once.
#include <mutex>

struct SDL_Surface;
class CSurface;

// The back buffer's pixels as the display sees them.
struct CDisplaySurface {
    SDL_Surface* m_Surface = nullptr; // wraps the caller's pixels, no copy; null if unsupported
    int m_Reserved = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_Format = 0; // the surface format it was made for (2: the display's format)
};

void InitDisplay(int width, int height);
void ShutdownDisplay();
void ToggleFullScreen();
// The surface format of the display: always 8 (32-bit B, G, R, A).
int GetDisplayFormat();
CDisplaySurface* CreateDisplaySurface(void* pixels, int format, int width, int height, bool texture);
// Copies a rectangle of src to the window at picture position (dx, dy). Callable from any
// thread. The copy is clipped to src and to the picture.
void BlitToPrimary(CDisplaySurface* src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh);
// Picks up a window surface that the window system replaced.
void RestorePrimary();

// The back buffer (set with SetBackBuffer, platform/back_buffer.h) and its display surface,
// set once by start-up.
CSurface* GetBackBuffer();
void SetDisplaySurface(CDisplaySurface* surface);
CDisplaySurface* GetDisplaySurface();

// The display lock (recursive).
void LockDisplay();
void UnlockDisplay();
class CDisplayLock {
public:
    CDisplayLock() { LockDisplay(); }
    ~CDisplayLock() { UnlockDisplay(); }
    CDisplayLock(const CDisplayLock&) = delete;
    CDisplayLock& operator=(const CDisplayLock&) = delete;
};

// Where the picture lies in the window: (x, y) and its scaled size. In a window it is
// (0, 0, 800, 600); in full screen it is centred and scaled to fit.
void GetPictureView(int* x, int* y, int* w, int* h);
// Window position to picture position and back (signed: positions outside stay outside).
void WindowToPicture(int* x, int* y);
void PictureToWindow(int* x, int* y);
