#pragma once
// A hidden 800 x 600 window with a back buffer and a display surface, as start-up makes them,
// for benchmarks that draw.
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/window.h"

#include <cstdlib>

inline void SetUpBenchDisplay()
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    g_FullScreen = 0;
    CreateRenderWindow(800, 600);
    auto* buffer = new CSurface;
    buffer->Create(800, 600, GetDisplayFormat());
    SetBackBuffer(buffer);
    SetDisplaySurface(CreateDisplaySurface(buffer->GetPixels(), kFormatDisplay, 800, 600, false));
}
