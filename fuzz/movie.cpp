// Movie clips on arbitrary bytes: open, step through the frames, seek and copy them, as the
// video widget and the movie screens do. Whatever FFmpeg makes of the bytes, nothing is read
// or written outside the clip's frames and the destination buffer.
#include "own_folder.h"
#include "platform/movie.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The clip is opened by name, so each input goes to one file of this process. The name is kept
// in a plain array, which outlives every exit handler, and the handler that removes the file is
// registered only once the file exists.
const char* ClipPath()
{
    static char path[4096];
    static const bool made = [] {
        fuzz::ScratchTemplate(path, sizeof path, "movie");
        const int fd = ::mkstemp(path);
        if (fd < 0) std::abort();
        ::close(fd);
        std::atexit([] { std::remove(path); });
        return true;
    }();
    (void)made;
    return path;
}

constexpr int kMaxFrames = 40;
constexpr int kBufferSide = 64; // smaller than some clips, so that copies are clipped

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(ClipPath(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    CMovie* movie = OpenVideo(ClipPath());
    if (movie == nullptr) return 0;
    int width = 0, height = 0;
    GetVideoSize(movie, &width, &height);
    if (width <= 0 || height <= 0) std::abort();
    std::vector<uint32_t> pixels(kBufferSide * kBufferSide);
    const int pitch = kBufferSide * 4;
    const int frames = GetVideoFrameCount(movie);
    for (int i = 0; i < kMaxFrames && DecodeVideoFrame(movie); ++i) {
        CopyVideoFrame(movie, pixels.data(), pitch, kBufferSide, kBufferSide, 0, 0);
        CopyVideoFrame(movie, pixels.data(), pitch, kBufferSide, kBufferSide, kBufferSide - 5, -3);
    }
    GotoVideoFrame(movie, frames > 2 ? frames / 2 : 1);
    if (DecodeVideoFrame(movie)) CopyVideoFrame(movie, pixels.data(), pitch, kBufferSide, kBufferSide, 7, 9);
    GotoVideoFrame(movie, frames + 10); // past the end
    DecodeVideoFrame(movie);
    CloseVideo(movie);
    return 0;
}
