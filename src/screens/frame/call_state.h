#pragma once
// State of a call between two managers beyond the partner and the ring (frame_globals.h),
// shared by the frame's header, the chat window and the news ticker that delivers the call
// words. Interface thread only.
#include <cstdint>
#include <string>

#include "screens/frame/frame_globals.h"

extern uint32_t g_RingFlashTime;       // GetTime of the last step of the flashing plate
extern int g_RingFlashPhase;           // 0: the plain plate comes next, 1: the red one
extern std::string g_ChatBoxState;     // "Up" while a partner is set here, else "Down"
// Server seconds from when the ticker may remind the user that no team is submitted.
extern int g_NextMatchAlertTime;
