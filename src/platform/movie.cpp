/*
 * Wraps an FFmpeg demuxer, a video decoder and, when sound is on, an audio decoder and resampler
 * in one CMovie; the free functions at the end check for null and call into it. Open picks the
 * frame rate, counts the frames and, when the sound system gives an output format and the volume
 * is not 0, registers FeedSound with the mixer. DecodeOne reads packets in file order. Video
 * packets go to the decoder and audio packets go through DecodeSound into a byte ring, which
 * FeedSound empties under m_SoundLock. PlayVideoFrame paces decoding from m_PlayStart and
 * m_FramesPlayed, and Seek resets both. Each frame is scaled into m_Pixels, which the copy
 * functions read.
 */
#include "platform/movie.h"

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/trace.h"
#include "platform/window.h"

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdarg>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

// OpenVideo sets this from the display before each open; Open passes it through SurfaceFormatFor,
// so a format the scaler is not given becomes 32-bit BGRA.
int g_MovieSurfaceFormat = kFormatBGRA32;

namespace {

// Larger pictures than any clip of the program would need are refused before allocating.
constexpr int kMaxMovieSide = 4096;
// Movie sound kept ahead of the mixer, in seconds; more is dropped.
constexpr int kSoundAheadSeconds = 2;

// Null means GetTime; see Now.
uint32_t (*g_MovieClock)() = nullptr;

// FFmpeg's own messages (a damaged clip, a missing codec) go to the trace like ours rather
// than straight to the user's terminal.
void MovieLog(void* context, int level, const char* format, va_list args)
{
    // Messages less important than FFmpeg's current log level are dropped before any formatting.
    if (level > av_log_get_level()) return;
    char line[256];
    int prefix = 1;
    // A fresh 1 on every call makes each message carry FFmpeg's context prefix.
    av_log_format_line2(context, level, format, args, line, sizeof line, &prefix);
    // Trailing line breaks are cut, and a message that was only a line break is not traced.
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
    if (length > 0) DebugOut("ffmpeg: %s", line);
}

// Open calls this for every movie; call_once installs the callback once per process.
void RouteMovieLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(MovieLog); });
}

uint32_t Now()
{
    return g_MovieClock != nullptr ? g_MovieClock() : GetTime();
}

// Little-endian layouts to match the surface formats; the default matches SurfaceFormatFor's.
AVPixelFormat PixelFormatOf(int surfaceFormat)
{
    switch (surfaceFormat) {
    case kFormatBGR16: return AV_PIX_FMT_BGR565LE;
    case kFormat565: return AV_PIX_FMT_RGB565LE;
    case kFormat555: return AV_PIX_FMT_RGB555LE;
    case kFormatBGR24: return AV_PIX_FMT_BGR24;
    default: return AV_PIX_FMT_BGRA;
    }
}

// Only these display formats are written as they are. Any other becomes BGRA32, the one format
// PlayVideoFrame blits straight to the window.
int SurfaceFormatFor(int displayFormat)
{
    switch (displayFormat) {
    case kFormatBGR16: case kFormat565: case kFormat555: case kFormatBGR24: return displayFormat;
    default: return kFormatBGRA32;
    }
}

} // namespace

// One open clip. The public fields are read directly by the free functions below.
class CMovie {
public:
    ~CMovie();
    bool Open(const char* file);
    bool DecodeOne();
    void Seek(int frame);
    void FeedSound(uint8_t* stream, int bytes);

    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Video = nullptr;
    AVCodecContext* m_Audio = nullptr;
    int m_VideoStream = -1;
    int m_AudioStream = -1;
    SwsContext* m_Scaler = nullptr;
    SwrContext* m_Resampler = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    bool m_Drained = false;        // the demuxer reached the end; the decoder is being emptied
    int64_t m_SkipBefore = AV_NOPTS_VALUE; // frames before this time are decoded and dropped

    int m_Width = 0;
    int m_Height = 0;
    int m_FrameCount = 0;
    // The frame that the next decode yields, from 1 up to m_FrameCount.
    int m_FrameNumber = 1;
    double m_FrameRate = 25.0;
    int m_SurfaceFormat = kFormatBGRA32;
    int m_BytesPerPixel = 4;
    std::vector<uint8_t> m_Pixels; // the current frame, unpadded rows
    bool m_HaveFrame = false;
    CDisplaySurface* m_Direct = nullptr; // the frame as the window sees it (32-bit only)

    // Frame N (from 0) is due at m_PlayStart + N * 1000 / m_FrameRate ms.
    uint32_t m_PlayStart = 0;
    int m_FramesPlayed = 0;

    // Sound waiting for the mixer: a ring of signed 16-bit samples in the mixer's format.
    std::mutex m_SoundLock;
    // Capacity is fixed in Open; m_RingHead is the oldest waiting byte and m_RingSize the count
    // waiting.
    std::vector<uint8_t> m_Ring;
    size_t m_RingHead = 0;
    size_t m_RingSize = 0;
    int m_OutChannels = 0;
    // True once FeedSound is registered; the destructor unregisters it.
    bool m_Sound = false;

private:
    void CountFrames();
    void Convert(const AVFrame* frame);
    void DecodeSound(const AVPacket* packet);
    void QueueSound(const uint8_t* data, size_t bytes);
    void ClearSound();
};

namespace {

// user is the CMovie that Open passed to SetMovieSoundFeed.
void MovieSoundFeed(void* user, uint8_t* stream, int bytes)
{
    static_cast<CMovie*>(user)->FeedSound(stream, bytes);
}

// Null when there is no decoder for the stream or it will not open; a half-made context is freed.
AVCodecContext* OpenDecoder(AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

// The sound feed is removed first, so the mixer stops reading the ring before the movie goes.
// FFmpeg's free functions accept null, so a movie whose Open failed part way is torn down here
// too.
CMovie::~CMovie()
{
    if (m_Sound) ClearMovieSoundFeed(this);
    if (m_Direct != nullptr) SDL_FreeSurface(m_Direct->m_Surface);
    delete m_Direct;
    sws_freeContext(m_Scaler);
    swr_free(&m_Resampler);
    av_frame_free(&m_Frame);
    av_packet_free(&m_Packet);
    avcodec_free_context(&m_Video);
    avcodec_free_context(&m_Audio);
    avformat_close_input(&m_Format);
}

// Every failure returns false with what was made so far left in place; OpenVideo then deletes the
// movie.
bool CMovie::Open(const char* file)
{
    RouteMovieLog();
    // The container is found from the content: our clips carry ".bik" names whatever they hold.
    std::string path = ResolvePath(file);
    if (avformat_open_input(&m_Format, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(m_Format, nullptr) < 0) return false;
    m_VideoStream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_VideoStream < 0) return false;
    AVStream* video = m_Format->streams[m_VideoStream];
    m_Width = video->codecpar->width;
    m_Height = video->codecpar->height;
    // Bounds m_Pixels: a 4096 by 4096 BGRA frame is 64 MiB, and 4097 on either side is refused.
    if (m_Width <= 0 || m_Height <= 0 || m_Width > kMaxMovieSide || m_Height > kMaxMovieSide) return false;
    m_Video = OpenDecoder(video);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (m_Video == nullptr || m_Frame == nullptr || m_Packet == nullptr) return false;

    AVRational rate = video->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = video->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) m_FrameRate = av_q2d(rate);
    // Written as a negation so that a NaN rate also falls back to 25.
    if (!(m_FrameRate >= 1.0 && m_FrameRate <= 240.0)) m_FrameRate = 25.0;

    m_SurfaceFormat = SurfaceFormatFor(g_MovieSurfaceFormat);
    m_BytesPerPixel = BytesPerPixel(m_SurfaceFormat);
    // For example, 640 by 480 at 4 bytes is 1228800 bytes.
    m_Pixels.assign(size_t(m_Width) * m_Height * m_BytesPerPixel, 0);
    CountFrames();
    // At least one frame also keeps 1..m_FrameCount a valid range for GotoVideoFrame's clamp.
    if (m_FrameCount <= 0) return false;

    int frequency = 0, channels = 0;
    // Passing the video stream as related prefers the audio that belongs with it.
    int audio = av_find_best_stream(m_Format, AVMEDIA_TYPE_AUDIO, -1, m_VideoStream, nullptr, 0);
    if (audio >= 0 && GetSoundVolume() != 0 && GetSoundOutputFormat(&frequency, &channels)) {
        m_Audio = OpenDecoder(m_Format->streams[audio]);
        AVChannelLayout out;
        av_channel_layout_default(&out, channels);
        if (m_Audio != nullptr &&
            swr_alloc_set_opts2(&m_Resampler, &out, AV_SAMPLE_FMT_S16, frequency, &m_Audio->ch_layout,
                                m_Audio->sample_fmt, m_Audio->sample_rate, 0, nullptr) == 0 &&
            swr_init(m_Resampler) == 0) {
            m_AudioStream = audio;
            m_OutChannels = channels;
            // Two seconds of 16-bit samples: at 44100 Hz stereo, 44100 * 2 * 2 * 2 = 352800 bytes.
            m_Ring.assign(size_t(frequency) * channels * 2 * kSoundAheadSeconds, 0);
            m_Sound = true;
            // Registered only after the ring exists, so FeedSound never sees an empty one.
            SetMovieSoundFeed(MovieSoundFeed, this);
        } else {
            // Any failure here leaves the movie silent rather than unopened.
            avcodec_free_context(&m_Audio);
            swr_free(&m_Resampler);
        }
        av_channel_layout_uninit(&out);
    }
    m_PlayStart = Now();
    return true;
}

// Takes the container's frame count when it gives one. Otherwise it uses duration times rate (10 s
// at 25 fps gives 250). As a last resort it reads the whole file.
void CMovie::CountFrames()
{
    AVStream* video = m_Format->streams[m_VideoStream];
    if (video->nb_frames > 0 && video->nb_frames <= INT32_MAX) {
        m_FrameCount = int(video->nb_frames);
        return;
    }
    double seconds = 0;
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        seconds = double(video->duration) * av_q2d(video->time_base);
    else if (m_Format->duration != AV_NOPTS_VALUE && m_Format->duration > 0)
        seconds = double(m_Format->duration) / AV_TIME_BASE;
    if (seconds > 0 && seconds * m_FrameRate < double(INT32_MAX)) {
        m_FrameCount = int(std::lround(seconds * m_FrameRate));
        if (m_FrameCount > 0) return;
    }
    // No count in the container: count the video packets and come back to the start.
    int count = 0;
    while (av_read_frame(m_Format, m_Packet) >= 0) {
        if (m_Packet->stream_index == m_VideoStream && count < INT32_MAX) ++count;
        av_packet_unref(m_Packet);
    }
    m_FrameCount = count;
    int64_t start = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    // Back to the first frame so that decoding starts at the beginning; the result is not checked.
    av_seek_frame(m_Format, m_VideoStream, start, AVSEEK_FLAG_BACKWARD);
}

// The cached context is reused while the source size and format stay the same. When no scaler can
// be made, the previous frame and m_HaveFrame stay as they were.
void CMovie::Convert(const AVFrame* frame)
{
    m_Scaler = sws_getCachedContext(m_Scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                    m_Width, m_Height, PixelFormatOf(m_SurfaceFormat), SWS_BILINEAR,
                                    nullptr, nullptr, nullptr);
    if (m_Scaler == nullptr) return;
    uint8_t* planes[4] = {m_Pixels.data(), nullptr, nullptr, nullptr};
    // Rows are unpadded: 640 wide at 4 bytes is a 2560-byte pitch.
    int pitches[4] = {m_Width * m_BytesPerPixel, 0, 0, 0};
    sws_scale(m_Scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
    m_HaveFrame = true;
}

// Takes frames until one is kept. On EAGAIN it reads the next packet. Audio packets are decoded on
// the way, so sound is queued only as fast as video is decoded. Frames before m_SkipBefore, and
// empty frames, are dropped. A frame without a time stamp is never dropped as early.
bool CMovie::DecodeOne()
{
    for (;;) {
        int result = avcodec_receive_frame(m_Video, m_Frame);
        if (result == 0) {
            int64_t time = m_Frame->best_effort_timestamp;
            bool early = m_SkipBefore != AV_NOPTS_VALUE && time != AV_NOPTS_VALUE && time < m_SkipBefore;
            if (!early && m_Frame->width > 0 && m_Frame->height > 0) {
                m_SkipBefore = AV_NOPTS_VALUE;
                Convert(m_Frame);
                av_frame_unref(m_Frame);
                return true;
            }
            av_frame_unref(m_Frame);
            continue;
        }
        // Any error other than EAGAIN, or EAGAIN once the input is done, means no frame.
        if (result != AVERROR(EAGAIN) || m_Drained) return false;
        if (av_read_frame(m_Format, m_Packet) < 0) {
            // After the null packet, the decoder's delayed frames come out and then AVERROR_EOF,
            // which ends decoding.
            m_Drained = true;
            avcodec_send_packet(m_Video, nullptr); // empties the decoder's delayed frames
            continue;
        }
        if (m_Packet->stream_index == m_VideoStream) avcodec_send_packet(m_Video, m_Packet);
        else if (m_Packet->stream_index == m_AudioStream) DecodeSound(m_Packet);
        // Packets of other streams are only released.
        av_packet_unref(m_Packet);
    }
}

// The target is (frame - 1) / rate seconds in the stream's time base. For example, frame 51 at 25
// fps is 2000 ms, or 180000 in a 1/90000 base, plus the start time. A backward seek lands on the
// key frame at or before it.
void CMovie::Seek(int frame)
{
    AVStream* video = m_Format->streams[m_VideoStream];
    int64_t start = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    int64_t offset = av_rescale_q(int64_t(std::llround((frame - 1) * 1000.0 / m_FrameRate)), AVRational{1, 1000},
                                  video->time_base);
    int64_t target = start + offset;
    // When the target cannot be reached, the start is tried with any frame allowed. Even when both
    // fail, the state below is reset.
    if (av_seek_frame(m_Format, m_VideoStream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(m_Format, m_VideoStream, start, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        ReportError("Cant move in movie");
    avcodec_flush_buffers(m_Video);
    if (m_Audio != nullptr) avcodec_flush_buffers(m_Audio);
    // Both decoders are flushed and queued sound dropped, so nothing from before the seek plays.
    ClearSound();
    m_Drained = false;
    // Frames from the key frame up to the one wanted are decoded and dropped.
    // Half a frame of slack for time stamps that the container rounded.
    int64_t half = av_rescale_q(int64_t(std::llround(500.0 / m_FrameRate)), AVRational{1, 1000}, video->time_base);
    // At 25 fps half is 20 ms (1800 in a 1/90000 base). Frame 1 needs no skipping.
    m_SkipBefore = frame > 1 ? target - half : AV_NOPTS_VALUE;
    m_FrameNumber = frame;
    m_PlayStart = Now();
    m_FramesPlayed = 0;
}

// Shares m_Frame with the video side; it is always unreferenced when DecodeOne reads a packet. A
// packet the decoder refuses is dropped.
void CMovie::DecodeSound(const AVPacket* packet)
{
    if (avcodec_send_packet(m_Audio, packet) < 0) return;
    std::vector<uint8_t> out;
    while (avcodec_receive_frame(m_Audio, m_Frame) == 0) {
        // An upper bound including samples the resampler holds back; the buffer is that many
        // 16-bit interleaved samples per channel.
        int samples = swr_get_out_samples(m_Resampler, m_Frame->nb_samples);
        if (samples > 0) {
            out.resize(size_t(samples) * m_OutChannels * 2);
            uint8_t* planes[1] = {out.data()};
            int got = swr_convert(m_Resampler, planes, samples, const_cast<const uint8_t**>(m_Frame->extended_data),
                                  m_Frame->nb_samples);
            if (got > 0) QueueSound(out.data(), size_t(got) * m_OutChannels * 2);
        }
        av_frame_unref(m_Frame);
    }
}

// Writes at head + size, wrapping to the start. With capacity 100, head 90 and size 5, ten bytes
// go to 95..99 and 0..4. What does not fit is dropped, rounded down to an even count so no 16-bit
// sample is split.
void CMovie::QueueSound(const uint8_t* data, size_t bytes)
{
    std::lock_guard<std::mutex> hold(m_SoundLock);
    size_t room = m_Ring.size() - m_RingSize;
    bytes = std::min(bytes, room) & ~size_t(1);
    size_t tail = (m_RingHead + m_RingSize) % m_Ring.size();
    size_t first = std::min(bytes, m_Ring.size() - tail);
    std::memcpy(m_Ring.data() + tail, data, first);
    std::memcpy(m_Ring.data(), data + first, bytes - first);
    m_RingSize += bytes;
}

void CMovie::ClearSound()
{
    std::lock_guard<std::mutex> hold(m_SoundLock);
    m_RingHead = 0;
    m_RingSize = 0;
}

// Copies what is waiting from the head, wrapping. The rest is zeroed as silence: with 1000 bytes
// waiting and 4096 asked, 3096 are zero.
void CMovie::FeedSound(uint8_t* stream, int bytes)
{
    std::lock_guard<std::mutex> hold(m_SoundLock);
    size_t wanted = size_t(bytes);
    size_t take = std::min(wanted, m_RingSize);
    size_t first = std::min(take, m_Ring.size() - m_RingHead);
    std::memcpy(stream, m_Ring.data() + m_RingHead, first);
    std::memcpy(stream + first, m_Ring.data(), take - first);
    std::memset(stream + take, 0, wanted - take);
    // The emptiness check keeps the modulo from dividing by zero.
    if (!m_Ring.empty()) m_RingHead = (m_RingHead + take) % m_Ring.size();
    m_RingSize -= take;
}

void SetMovieClock(uint32_t (*clock)())
{
    g_MovieClock = clock;
}

// The display format is read on every open, so a movie follows the current display.
CMovie* OpenVideo(const char* file)
{
    if (file == nullptr) return nullptr;
    g_MovieSurfaceFormat = GetDisplayFormat();
    auto* movie = new CMovie;
    if (!movie->Open(file)) {
        ReportError("Cant open movie %s", file);
        delete movie;
        return nullptr;
    }
    return movie;
}

void CloseVideo(CMovie* movie)
{
    delete movie;
}

bool DecodeVideoFrame(CMovie* movie)
{
    if (movie == nullptr || !movie->DecodeOne()) return false;
    // The number stops at m_FrameCount even when more frames decode.
    if (movie->m_FrameNumber < movie->m_FrameCount) ++movie->m_FrameNumber;
    return true;
}

bool PlayVideoFrame(CMovie* movie, bool* drawFlag, int x, int y)
{
    if (movie == nullptr) return true;
    // For example, at 25 fps with 10 frames played, the next is due 400 ms after m_PlayStart.
    uint32_t due = movie->m_PlayStart + uint32_t(std::llround(movie->m_FramesPlayed * 1000.0 / movie->m_FrameRate));
    // The signed difference keeps the comparison right when the millisecond clock wraps.
    if (int32_t(Now() - due) < 0) {
        *drawFlag = false;
        g_MovieWaiting = 1;
        NoteLoopActivity(); // a playing movie is work: the main loop must not sleep past its frames
        return false;
    }
    // A stream that runs out before its declared count ends here, instead of never ending.
    if (!movie->DecodeOne()) movie->m_FrameNumber = movie->m_FrameCount;
    ++movie->m_FramesPlayed;
    g_MovieWaiting = 0;

    // Checked after decoding, so the frame is counted even when Escape ends the movie.
    if (GetAsyncKey(VK_ESCAPE) < 0) return true;

    if (!IsWindowActive()) {
        *drawFlag = !*drawFlag;
    } else if (!*drawFlag) {
        *drawFlag = true;
    } else {
        if (movie->m_HaveFrame && movie->m_SurfaceFormat == kFormatBGRA32) {
            // Made once over m_Pixels, which is sized only in Open, so the surface keeps showing
            // each new frame.
            if (movie->m_Direct == nullptr)
                movie->m_Direct = CreateDisplaySurface(movie->m_Pixels.data(), kFormatDisplay, movie->m_Width,
                                                       movie->m_Height, false);
            BlitToPrimary(movie->m_Direct, 0, 0, movie->m_Width, movie->m_Height, x, y, movie->m_Width,
                          movie->m_Height);
        }
        *drawFlag = false;
    }

    // The last frame returns true without stepping; otherwise the number moves on to the next.
    if (movie->m_FrameNumber >= movie->m_FrameCount) return true;
    ++movie->m_FrameNumber;
    return false;
}

// The window is the whole buffer.
void CopyVideoFrame(CMovie* movie, void* pixels, int pitch, int destWidth, int destHeight, int x, int y)
{
    // Clipped to the destination: a movie beyond its right or bottom edge must not overrun it.
    CopyVideoFrameWindow(movie, pixels, pitch, 0, 0, destWidth, destHeight, x, y);
}

// For example, with a 320 by 200 window at 0,0 and a 640 by 480 movie at (-100, 50), frame columns
// 100..419 and rows 0..149 go to buffer rows 50..199 from column 0. Pixels keep the movie's
// surface format.
void CopyVideoFrameWindow(CMovie* movie, void* pixels, int pitch, int windowLeft, int windowTop, int windowWidth,
                          int windowHeight, int x, int y)
{
    if (movie == nullptr || pixels == nullptr) return;
    // Frame coordinates of the part that falls inside the window.
    int left = std::max(0, windowLeft - x), top = std::max(0, windowTop - y);
    int right = std::min(movie->m_Width, windowLeft + windowWidth - x);
    int bottom = std::min(movie->m_Height, windowTop + windowHeight - y);
    if (right <= left || bottom <= top) return;
    const int bpp = movie->m_BytesPerPixel;
    const size_t rowBytes = size_t(right - left) * bpp;
    auto* dest = static_cast<uint8_t*>(pixels);
    for (int row = top; row < bottom; ++row)
        std::memcpy(dest + ptrdiff_t(y + row) * pitch + ptrdiff_t(x + left) * bpp,
                    movie->m_Pixels.data() + (size_t(row) * movie->m_Width + left) * bpp, rowBytes);
}

// The clamp turns 0 into 1 and caps past-the-end numbers at the last frame.
void GotoVideoFrame(CMovie* movie, int frame)
{
    if (movie == nullptr) return;
    movie->Seek(std::clamp(frame, 1, movie->m_FrameCount));
}

// A null movie gives 0 by 0.
void GetVideoSize(CMovie* movie, int* width, int* height)
{
    *width = movie != nullptr ? movie->m_Width : 0;
    *height = movie != nullptr ? movie->m_Height : 0;
}

int GetVideoFrameCount(CMovie* movie)
{
    return movie != nullptr ? movie->m_FrameCount : 0;
}

int GetVideoFrameNumber(CMovie* movie)
{
    return movie != nullptr ? movie->m_FrameNumber : 0;
}

bool VideoHasSound(CMovie* movie)
{
    return movie != nullptr && movie->m_Sound;
}
