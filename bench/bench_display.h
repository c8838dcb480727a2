#pragma once
// A hidden 800 x 600 window with a back buffer and a display surface, as start-up makes them,
// for benchmarks that draw.
#include "platform/back_buffer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/window.h"

#include <unistd.h>

#include <cstdio>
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

// The game directory the build assembles (or the one named in TARNWICK_GAME_DIR) made the
// current directory, with its archive open, as the client runs: screens find their real
// pictures and fonts there, so look-ups cost what they cost the client. Folders changed in
// the last two minutes are looked at on every look-up: measure a while after a build.
inline void EnterBenchGameDir()
{
    const char* dir = std::getenv("TARNWICK_GAME_DIR");
    if (dir == nullptr) dir = TARNWICK_GAME_DIR;
    if (::chdir(dir) != 0) std::fprintf(stderr, "cannot enter %s: build the game_dir target\n", dir);
    ForgetDirectoryListings();
    OpenWad(".\\", "WADFILE");
}
