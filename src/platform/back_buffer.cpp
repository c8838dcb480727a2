/*
 * Holds the shared back-buffer pointer, which is null until SetBackBuffer stores one.
 */
#include "platform/back_buffer.h"

CSurface* g_BackBuffer = nullptr;

void SetBackBuffer(CSurface* surface) { g_BackBuffer = surface; }
