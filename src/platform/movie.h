#pragma once
// Movies: open a clip by its content (any container and codec FFmpeg reads), step it in time
// with its own frame rate, and copy its frames into pixel buffers of the display's format.
// Frame numbers count from 1; the movie sound goes through the sound system's mixer.
// Interface thread only.
#include <cstdint>

#include "platform/movie_wait.h"

class CMovie;

// The surface format that frames are converted to, taken from the display when a movie opens.
extern int g_MovieSurfaceFormat;

// Null (reported) when the file cannot be opened or holds no usable video. With the sound
// volume at 0 the movie stays silent for as long as it is open.
CMovie* OpenVideo(const char* file);
void CloseVideo(CMovie* movie);

// When the next frame is due: decodes it and returns true when the movie has ended (its last
// frame was just decoded, or Escape is held). *drawFlag tells the caller that a decoded frame
// waits to be drawn through the back buffer; on every second decoded frame, while the window
// is active, the frame goes straight to the window at (x, y) instead. When no frame is due,
// *drawFlag becomes false and g_MovieWaiting is set.
bool PlayVideoFrame(CMovie* movie, bool* drawFlag, int x, int y);

// Decodes the next frame now, whether due or not; false when none could be decoded.
bool DecodeVideoFrame(CMovie* movie);

// Copies the whole current frame to (x, y) of a pixel buffer in g_MovieSurfaceFormat with the
// given row pitch, clipped to the buffer's width and height.
void CopyVideoFrame(CMovie* movie, void* pixels, int pitch, int destWidth, int destHeight, int x, int y);
// The same, copying only what falls inside the window (left, top, width, height) of the buffer,
// which must lie inside the buffer.
void CopyVideoFrameWindow(CMovie* movie, void* pixels, int pitch, int left, int top, int width, int height, int x,
                          int y);

// Moves so that the next decoded frame is that one (0 and 1 both mean the first).
void GotoVideoFrame(CMovie* movie, int frame);

void GetVideoSize(CMovie* movie, int* width, int* height);
int GetVideoFrameCount(CMovie* movie);
// The number of the frame that the next decode produces (or that was just decoded and not yet
// stepped past).
int GetVideoFrameNumber(CMovie* movie);
// True while the movie feeds sound to the mixer.
bool VideoHasSound(CMovie* movie);

// Tests replace the millisecond clock that decides when frames are due (null restores GetTime).
void SetMovieClock(uint32_t (*clock)());
