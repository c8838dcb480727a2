#pragma once
// Virtual-key codes with the numbers the program tests (those of the Windows keyboard), and
// the map from SDL key codes to them.

enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, // Alt
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, // Page Up
    VK_NEXT = 34,  // Page Down
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    // '0'..'9' are 48..57 and 'A'..'Z' are 65..90, as their characters.
    VK_NUMPAD0 = 96, // .. VK_NUMPAD9 = 105
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112, // .. VK_F12 = 123
    VK_NUMLOCK = 144,
    VK_SCROLL = 145,
    // The two keys of each modifier, kept apart in the key state.
    VK_LSHIFT = 160,
    VK_RSHIFT = 161,
    VK_LCONTROL = 162,
    VK_RCONTROL = 163,
    VK_LMENU = 164,
    VK_RMENU = 165,
};

// The virtual-key code of an SDL key code, or 0 for keys the program has no code for.
int VirtualKeyFromSdl(int sdlKeycode);
// VK_LSHIFT .. VK_RMENU for the left or right key of a modifier, else 0.
int SideKeyFromSdl(int sdlKeycode);
// The SDL key code that VirtualKeyFromSdl maps to vk (the first one where several do), or 0.
int SdlKeyFromVirtualKey(int vk);
