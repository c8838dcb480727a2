#include "platform/clip.h"

#include <algorithm>

namespace {
// The back buffer is always 800 x 600.
constexpr int kClipScreenWidth = 800;
constexpr int kClipScreenHeight = 600;
} // namespace

int g_ClipLeft = 0;
int g_ClipTop = 0;
int g_ClipRight = kClipScreenWidth - 1;
int g_ClipBottom = kClipScreenHeight - 1;

void SetClipRect(int x, int y, int w, int h)
{
    g_ClipLeft = x < 1 ? 0 : x;
    g_ClipRight = x + w - 1 >= kClipScreenWidth ? kClipScreenWidth - 1 : x + w - 1;
    g_ClipTop = y < 1 ? 0 : y;
    g_ClipBottom = y + h - 1 >= kClipScreenHeight ? kClipScreenHeight - 1 : y + h - 1;
}

void GetClipRect(int* x, int* y, int* w, int* h)
{
    *x = g_ClipLeft;
    *w = g_ClipRight + 1 - g_ClipLeft;
    *y = g_ClipTop;
    *h = g_ClipBottom + 1 - g_ClipTop;
}

bool TestClipRect(int x, int y, int w, int h)
{
    return x + w >= g_ClipLeft && x <= g_ClipRight && y + h >= g_ClipTop && y <= g_ClipBottom;
}

void IntersectClipRect(int x, int y, int w, int h)
{
    // Right and bottom become one beyond the rectangle, unlike SetClipRect; callers rely on
    // the extra column and row.
    g_ClipLeft = std::max(g_ClipLeft, x);
    g_ClipRight = std::min(g_ClipRight, x + w);
    g_ClipTop = std::max(g_ClipTop, y);
    g_ClipBottom = std::min(g_ClipBottom, y + h);
}
