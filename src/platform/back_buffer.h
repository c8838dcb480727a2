#pragma once
// The 800 x 600 back buffer that every screen is composed into. Start-up creates it and sets
// it once; text drawing and the display read it.
class CSurface;

extern CSurface* g_BackBuffer;
void SetBackBuffer(CSurface* surface);
