#pragma once
// The one clip rectangle of the back buffer: inclusive edges in back-buffer coordinates. It
// limits region blits, fills, outlines and text. Interface thread only.

void SetClipRect(int x, int y, int w, int h);
void GetClipRect(int* x, int* y, int* w, int* h);
// True when the rectangle touches the clip rectangle (one that ends just before the left or
// top edge still counts).
bool TestClipRect(int x, int y, int w, int h);
// Narrows the clip rectangle; its new right and bottom are x + w and y + h.
void IntersectClipRect(int x, int y, int w, int h);

extern int g_ClipLeft;
extern int g_ClipTop;
extern int g_ClipRight;
extern int g_ClipBottom;
