// Compiled into every test program: SDL must find its dummy drivers even when a test
// program is run by hand, with no display or audio device. A value already set wins.
#include <cstdlib>

namespace {
const bool g_HeadlessDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
