/*
 * Storage of the ringing call's flashing-plate timer and phase.
 */
#include "screens/frame/call_state.h"

uint32_t g_RingFlashTime = 0;
int g_RingFlashPhase = 0;
