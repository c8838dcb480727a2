/*
 * Shows the software back buffer in the SDL window. BlitToPrimary clips a rectangle of a display
 * surface, copies it into the window surface (scaled when the window's picture view differs from
 * the screen size) and updates just that part. ViewFor fits the screen-sized picture into a window
 * size, keeping its shape and centring it; CurrentView, WindowToPicture and PictureToWindow use
 * that view to map positions both ways. A recursive mutex guards the state, and presents do
 * nothing until InitDisplay or ToggleFullScreen has marked the display ready. Every mode change
 * forgets the window surface, so the next present clears it black.
 */
#include "platform/display.h"

#include "platform/back_buffer.h"
#include "platform/event_handler.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Recursive, so code that already holds the lock can call a function that takes it again.
std::recursive_mutex g_DisplayMutex;
bool g_DisplayReady = false;
CDisplaySurface* g_DisplaySurface = nullptr;

// The window surface last drawn into; a new one (after a mode change) is cleared first so the
// borders around a scaled picture are black.
SDL_Surface* g_LastWindowSurface = nullptr;
int g_LastWindowW = 0;
int g_LastWindowH = 0;

// The picture's place in a window surface of w x h: scaled to fit and centred.
SDL_Rect ViewFor(int w, int h)
{
    int pw = GetScreenWidth(), ph = GetScreenHeight();
    // With any size not positive, the picture's own unscaled rectangle is used.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {0, 0, pw, ph};
    SDL_Rect v;
    // The shapes are compared by cross-multiplying in 64 bits. For a 1920 x 1080 window and an 800
    // x 600 picture, 1152000 > 864000, so h = 1080, w = 1440, x = 240, y = 0.
    if (static_cast<long long>(w) * ph <= static_cast<long long>(h) * pw) {
        v.w = w;
        v.h = static_cast<int>(static_cast<long long>(ph) * w / pw);
    } else {
        v.h = h;
        v.w = static_cast<int>(static_cast<long long>(pw) * h / ph);
    }
    v.x = (w - v.w) / 2;
    v.y = (h - v.h) / 2;
    return v;
}

SDL_Rect CurrentView()
{
    SDL_Window* window = GetRenderWindow();
    if (window == nullptr || !g_DisplayReady) return {0, 0, GetScreenWidth(), GetScreenHeight()};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return ViewFor(w, h);
}

// Clips a copy of w x h from (sx, sy) of a surface of srcW x srcH to (dx, dy) of the picture.
bool ClipCopy(int& sx, int& sy, int& w, int& h, int& dx, int& dy, int srcW, int srcH)
{
    int pw = GetScreenWidth(), ph = GetScreenHeight();
    // Example: s = -3, d = 10, len = 20 gives s = 0, d = 13, len = 17; then both ends are capped.
    auto clipAxis = [](int& s, int& d, int& len, int srcLen, int dstLen) {
        if (s < 0) { d -= s; len += s; s = 0; }
        if (d < 0) { s -= d; len += d; d = 0; }
        if (s + len > srcLen) len = srcLen - s;
        if (d + len > dstLen) len = dstLen - d;
    };
    clipAxis(sx, dx, w, srcW, pw);
    clipAxis(sy, dy, h, srcH, ph);
    return w > 0 && h > 0;
}

void ShowWindowNormally()
{
    SDL_Window* window = GetRenderWindow();
    if (window == nullptr) return;
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void ApplyMode()
{
    SDL_Window* window = GetRenderWindow();
    if (window == nullptr) return;
    // Desktop full screen keeps the desktop's resolution and leaves the scaling to ViewFor.
    if (SDL_SetWindowFullscreen(window, g_FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ReportError("Cant set the display mode: %s", SDL_GetError());
    // Forgetting the surface makes the next BlitToPrimary clear and present the whole window.
    g_LastWindowSurface = nullptr;
}

} // namespace

void LockDisplay()
{
    g_DisplayMutex.lock();
}

void UnlockDisplay()
{
    g_DisplayMutex.unlock();
}

void InitDisplay(int, int)
{
    // The size arguments are not used; the picture size comes from GetScreenWidth and
    // GetScreenHeight.
    CDisplayLock hold;
    ApplyMode();
    ShowWindowNormally();
    g_DisplayReady = GetRenderWindow() != nullptr;
}

void ShutdownDisplay()
{
    CDisplayLock hold;
    g_DisplayReady = false;
    g_LastWindowSurface = nullptr;
}

void ToggleFullScreen()
{
    {
        CDisplayLock hold;
        SDL_Window* window = GetRenderWindow();
        if (window == nullptr) return;
        // The setting is flipped before ApplyMode reads it.
        g_FullScreen = g_FullScreen ? 0 : 1;
        ApplyMode();
        if (!g_FullScreen) {
            // Back in a window: at the top-left corner of the desktop.
            SDL_SetWindowSize(window, GetScreenWidth(), GetScreenHeight());
            SDL_SetWindowPosition(window, 0, 0);
        }
        ShowWindowNormally();
        g_DisplayReady = true;
    }
    // The repaint runs after the locked block, so the picture is drawn again into the new window
    // surface.
    if (CEventHandler* handler = GetEventHandler()) handler->OnPaint();
}

int GetDisplayFormat()
{
    return 8;
}

CDisplaySurface* CreateDisplaySurface(void* pixels, int format, int width, int height, bool)
{
    // A record is returned even when the format is unsupported or SDL fails, with m_Surface left
    // null; BlitToPrimary ignores such records.
    auto* record = new CDisplaySurface;
    record->m_Width = width;
    record->m_Height = height;
    record->m_Format = format;
    if (format != 2) {
        ReportError("Texture Format not supported ");
        return record;
    }
    // The display's format is 32-bit with the bytes B, G, R, A in memory.
    record->m_Surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_BGRA32);
    if (record->m_Surface == nullptr) ReportError("Cant wrap the back buffer: %s", SDL_GetError());
    else SDL_SetSurfaceBlendMode(record->m_Surface, SDL_BLENDMODE_NONE);
    return record;
}

void BlitToPrimary(CDisplaySurface* src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh)
{
    CDisplayLock hold;
    SDL_Window* window = GetRenderWindow();
    if (!g_DisplayReady || window == nullptr || src == nullptr || src->m_Surface == nullptr) return;
    // Source and destination sizes do not scale one against the other; the smaller of each pair is
    // copied.
    int w = std::min(sw, dw), h = std::min(sh, dh);
    if (!ClipCopy(sx, sy, w, h, dx, dy, src->m_Surface->w, src->m_Surface->h)) return;

    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) return;
    bool whole = false;
    // A new or resized window surface is cleared black and then shown whole, so the borders around
    // a scaled picture are black too.
    if (target != g_LastWindowSurface || target->w != g_LastWindowW || target->h != g_LastWindowH) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        g_LastWindowSurface = target;
        g_LastWindowW = target->w;
        g_LastWindowH = target->h;
        whole = true;
    }
    SDL_Rect view = ViewFor(target->w, target->h);
    SDL_Rect from{sx, sy, w, h};
    SDL_Rect to;
    // A view the size of the picture means no scaling, only the offset of the view's corner.
    if (view.w == GetScreenWidth() && view.h == GetScreenHeight()) {
        to = {view.x + dx, view.y + dy, w, h};
        SDL_BlitSurface(src->m_Surface, &from, target, &to);
    } else {
        int pw = GetScreenWidth(), ph = GetScreenHeight();
        // Both edges are mapped and the size is their difference, so neighbouring rectangles meet
        // without gaps. With view.x = 240 and width 1440, dx = 100 and w = 50 give x0 = 420, x1 =
        // 510, width 90.
        int x0 = view.x + static_cast<int>(static_cast<long long>(dx) * view.w / pw);
        int y0 = view.y + static_cast<int>(static_cast<long long>(dy) * view.h / ph);
        int x1 = view.x + static_cast<int>(static_cast<long long>(dx + w) * view.w / pw);
        int y1 = view.y + static_cast<int>(static_cast<long long>(dy + h) * view.h / ph);
        to = {x0, y0, x1 - x0, y1 - y0};
        if (to.w <= 0 || to.h <= 0) return;
        SDL_BlitScaled(src->m_Surface, &from, target, &to);
    }
    if (whole) SDL_UpdateWindowSurface(window);
    else if (to.w > 0 && to.h > 0) SDL_UpdateWindowSurfaceRects(window, &to, 1);
    NoteLoopActivity();
}

void RestorePrimary()
{
    CDisplayLock hold;
    // The next present then clears the window surface and shows all of it.
    g_LastWindowSurface = nullptr;
}

CSurface* GetBackBuffer()
{
    return g_BackBuffer;
}

void SetDisplaySurface(CDisplaySurface* surface)
{
    g_DisplaySurface = surface;
}

CDisplaySurface* GetDisplaySurface()
{
    return g_DisplaySurface;
}

void GetPictureView(int* x, int* y, int* w, int* h)
{
    CDisplayLock hold;
    SDL_Rect v = CurrentView();
    if (x != nullptr) *x = v.x;
    if (y != nullptr) *y = v.y;
    if (w != nullptr) *w = v.w;
    if (h != nullptr) *h = v.h;
}

void WindowToPicture(int* x, int* y)
{
    SDL_Rect v;
    {
        CDisplayLock hold;
        v = CurrentView();
    }
    // An empty view leaves the positions unchanged.
    if (v.w <= 0 || v.h <= 0) return;
    // Floor division keeps positions left of or above the picture negative.
    auto map = [](int p, int origin, int scaled, int full) {
        // Example: v.x = 240, v.w = 1440, p = 200: n = -32000, and the quotient -22 becomes -23.
        long long n = static_cast<long long>(p - origin) * full;
        long long q = n / scaled;
        if (n % scaled != 0 && n < 0) --q;
        return static_cast<int>(q);
    };
    *x = map(*x, v.x, v.w, GetScreenWidth());
    *y = map(*y, v.y, v.h, GetScreenHeight());
}

void PictureToWindow(int* x, int* y)
{
    // The division here truncates, so negative positions round toward zero, unlike in
    // WindowToPicture.
    SDL_Rect v;
    {
        CDisplayLock hold;
        v = CurrentView();
    }
    *x = v.x + static_cast<int>(static_cast<long long>(*x) * v.w / GetScreenWidth());
    *y = v.y + static_cast<int>(static_cast<long long>(*y) * v.h / GetScreenHeight());
}
