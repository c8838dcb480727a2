/*
 * Translates between SDL keycodes and the program's virtual key codes. Letters, digits, keypad
 * digits and F1 to F12 are converted by position in their ranges, and other keys are looked up in
 * kKeys. SideKeyFromSdl keeps the left or right side of Shift, Ctrl and Alt, which
 * VirtualKeyFromSdl folds into one code. Keys with no entry give 0 in every direction.
 */
#include "platform/keys.h"

#include <SDL.h>

namespace {

// One row of the lookup table, searched by its first field in one direction and by its second in
// the other.
struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Keys whose codes are not simple character ranges. Where two SDL keys share a code the first
// listed is the one SdlKeyFromVirtualKey answers.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_PAUSE, VK_PAUSE},      {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},      {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},          {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},            {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},  {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    // Punctuation keys of a US keyboard, with the codes Windows gives them.
    {SDLK_SEMICOLON, 186},       {SDLK_EQUALS, 187},          {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},           {SDLK_PERIOD, 190},          {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},       {SDLK_LEFTBRACKET, 219},     {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221},    {SDLK_QUOTE, 222},
};

// Listed in digit order, so the position from VK_NUMPAD0 picks the SDL key.
constexpr SDL_Keycode kKeypadDigits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
// Only F1 to F12 are listed. Higher function keys translate to 0.
constexpr SDL_Keycode kFunctionKeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                         SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};

} // namespace

int VirtualKeyFromSdl(int sdlKeycode)
{
    // SDL's lowercase letter codes become the uppercase virtual codes: SDLK_a + 2 gives 'C'.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
    for (int i = 0; i < 10; ++i)
        if (kKeypadDigits[i] == sdlKeycode) return VK_NUMPAD0 + i;
    for (int i = 0; i < 12; ++i)
        if (kFunctionKeys[i] == sdlKeycode) return VK_F1 + i;
    // The search goes in table order and stops at the first match.
    for (const KeyPair& k : kKeys)
        if (k.sdl == sdlKeycode) return k.vk;
    return 0;
}

int SideKeyFromSdl(int sdlKeycode)
{
    // Both sides of a modifier give the same code from VirtualKeyFromSdl. This function tells them
    // apart and gives 0 for every other key.
    switch (sdlKeycode) {
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    default: return 0;
    }
}

int SdlKeyFromVirtualKey(int vk)
{
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
    // Example: VK_NUMPAD0 + 3 picks SDLK_KP_3.
    if (vk >= VK_NUMPAD0 && vk < VK_NUMPAD0 + 10) return kKeypadDigits[vk - VK_NUMPAD0];
    if (vk >= VK_F1 && vk < VK_F1 + 12) return kFunctionKeys[vk - VK_F1];
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.sdl;
    return 0;
}
