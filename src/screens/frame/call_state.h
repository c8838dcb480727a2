#pragma once
// The flashing plate of a ringing call, beside the call state of frame_globals.h (partner,
// ring, chat box state). Interface thread only.
#include <cstdint>

#include "screens/frame/frame_globals.h"

extern uint32_t g_RingFlashTime;  // GetTime of the last step of the flashing plate
extern int g_RingFlashPhase;      // 0: the plain plate comes next, 1: the red one
