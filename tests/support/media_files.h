#pragma once
// Sounds, font sheets and movies made for tests.
#include <cstdint>
#include <string>

// A WAV file of sampleFrames frames of a square wave, every header field right. A format tag
// other than 1 gets a count of extra bytes (and the bytes) after the 16 PCM bytes.
std::string MakeWav(int channels, int rate, int bits, int sampleFrames, uint16_t formatTag = 1,
                    const std::string& extra = "");

// A 32-bit font sheet of the 94 characters of the default set, every glyph glyphWidth pixels
// wide and white.
std::string MakeFontSheet(int glyphWidth, int height);

// True when Debian's ffmpeg program can be run.
bool HaveFfmpeg();
// A clip of `frames` frames of grey (frame n, counting from 0, has the luma 16 + n * step) in an
// AVI container with MPEG-4 video, with a sine sound track when asked. False when ffmpeg
// failed.
bool MakeMovie(const std::string& path, int width, int height, int fps, int frames, bool sound, int step = 10);
