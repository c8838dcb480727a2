// The left and right keys of Shift, Ctrl and Alt are held apart: releasing one while the
// other is held leaves the modifier down.
#include "platform/keys.h"
#include "platform/window.h"
#include "support/app_harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

void PushKey(SDL_Keycode key, bool down, Uint16 mod)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = SDL_GetWindowID(GetRenderWindow());
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

} // namespace

TEST(ModifierKeys, ReleasingOneSideKeepsTheModifierWhileTheOtherIsHeld)
{
    AppHarness app;
    struct Case {
        const char* what;
        SDL_Keycode first, second;
        int vk;
        Uint16 mod; // what SDL reports while either key is down
        const int* flag; // the global the program reads, or null
    } cases[] = {
        {"left then right Shift", SDLK_LSHIFT, SDLK_RSHIFT, VK_SHIFT, KMOD_SHIFT, &g_ShiftDown},
        {"right then left Shift", SDLK_RSHIFT, SDLK_LSHIFT, VK_SHIFT, KMOD_SHIFT, &g_ShiftDown},
        {"left then right Ctrl", SDLK_LCTRL, SDLK_RCTRL, VK_CONTROL, KMOD_CTRL, &g_CtrlDown},
        {"right then left Ctrl", SDLK_RCTRL, SDLK_LCTRL, VK_CONTROL, KMOD_CTRL, &g_CtrlDown},
        {"left then right Alt", SDLK_LALT, SDLK_RALT, VK_MENU, KMOD_ALT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PushKey(c.first, true, c.mod);
        PushKey(c.second, true, c.mod);
        PushKey(c.first, false, c.mod);
        app.Pump();
        EXPECT_LT(GetAsyncKey(c.vk), 0);
        if (c.flag != nullptr) {
            EXPECT_NE(*c.flag, 0);
        }

        PushKey(c.second, false, 0);
        app.Pump();
        EXPECT_EQ(GetAsyncKey(c.vk), 0);
        if (c.flag != nullptr) {
            EXPECT_EQ(*c.flag, 0);
        }
    }
}
