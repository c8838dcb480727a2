#include "platform/sound.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/trace.h"
#include "platform/wav.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <strings.h>
#include <vector>

int g_SoundEnabled = 1;
int g_ChannelCount = 0;
uint32_t g_LastSoundTick = 0;
CSoundChannel g_Channels[kSoundChannels];

namespace {

// No sound of the program comes near this; it stops a huge file from being read whole.
constexpr long kMaxSoundFileBytes = 256L * 1024 * 1024;

CSoundSample* g_SoundList = nullptr;
uint32_t (*g_SoundClock)() = nullptr;
int g_MixerChannels = 2;
int g_MixerFrequency = 44100;
void* g_FeedUser = nullptr;
// The device is closed after this long with nothing playing and opened again for the next
// sound: an open device keeps the mixer's thread waking many times a second.
constexpr uint32_t kCloseIdleDeviceMs = 2000;
bool g_DeviceOpen = false;
uint32_t g_LastBusy = 0;

// The gains the mixer thread applies to each channel; written here, read there.
struct ChannelGain {
    std::atomic<float> volume{1.0f};
    std::atomic<float> left{1.0f};
    std::atomic<float> right{1.0f};
};
ChannelGain g_Gains[kSoundChannels];

uint32_t Now()
{
    return g_SoundClock != nullptr ? g_SoundClock() : GetTime();
}

bool ValidChannel(int channel)
{
    return channel >= 0 && channel < g_ChannelCount;
}

int16_t Scale(int16_t sample, float gain)
{
    float v = float(sample) * gain;
    if (v > 32767.0f) v = 32767.0f;
    if (v < -32768.0f) v = -32768.0f;
    return int16_t(v);
}

// Mixer effect: volume and pan as exact gains (the mixer's own 0..128 volume is far too coarse
// for a decibel scale).
void GainEffect(int, void* stream, int bytes, void* user)
{
    auto* gain = static_cast<ChannelGain*>(user);
    float volume = gain->volume.load(std::memory_order_relaxed);
    float left = volume * gain->left.load(std::memory_order_relaxed);
    float right = volume * gain->right.load(std::memory_order_relaxed);
    auto* s = static_cast<int16_t*>(stream);
    int count = bytes / 2;
    if (g_MixerChannels >= 2) {
        for (int i = 0; i + 1 < count; i += g_MixerChannels) {
            s[i] = Scale(s[i], left);
            s[i + 1] = Scale(s[i + 1], right);
            for (int c = 2; c < g_MixerChannels && i + c < count; ++c)
                s[i + c] = Scale(s[i + c], volume);
        }
    } else {
        float mono = (left + right) * 0.5f;
        for (int i = 0; i < count; ++i) s[i] = Scale(s[i], mono);
    }
}

// Reads a sound file from disk and checks it. On failure the error is reported and the
// result is false.
bool ReadWavFile(const char* name, std::vector<uint8_t>& bytes, WavLayout& layout)
{
    std::string path = ResolvePath(name);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ReportError("Error reading sound file %s", name);
        return false;
    }
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && length <= kMaxSoundFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(length));
        ok = length == 0 || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok || !ParseWav(bytes.data(), bytes.size(), layout)) {
        ReportError("Error reading sound file %s", name);
        return false;
    }
    return true;
}

// The checked sound as a mixer chunk, rebuilt from what was checked so that the mixer sees
// exactly that; null (reported) when the mixer cannot play the format.
Mix_Chunk* MakeChunk(const char* name, const std::vector<uint8_t>& bytes, const WavLayout& layout)
{
    std::string wav = BuildWav(layout.format, bytes.data() + layout.dataOffset, layout.dataBytes);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) ReportError("Error reading sound file %s", name);
    return chunk;
}

// Reads and checks a sample's file; fills the format and size. Null when it failed.
Mix_Chunk* LoadSampleData(CSoundSample& sample)
{
    std::vector<uint8_t> bytes;
    WavLayout layout;
    if (!ReadWavFile(sample.m_Name.c_str(), bytes, layout)) return nullptr;
    sample.m_Format = layout.format;
    sample.m_DataBytes = layout.dataBytes;
    return MakeChunk(sample.m_Name.c_str(), bytes, layout);
}

void FreeChannel(int channel)
{
    CSoundChannel& c = g_Channels[channel];
    if (c.m_Buffer == nullptr) return;
    Mix_HaltChannel(channel);
    if (c.m_OwnsBuffer) Mix_FreeChunk(c.m_Buffer);
    c = CSoundChannel();
}

void ApplyVolume(int channel, int volume)
{
    g_Gains[channel].volume.store(VolumeToGain(volume), std::memory_order_relaxed);
}

bool OpenDevice()
{
    // Signed 16-bit is kept whatever the device offers: the gain effect works on it.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
        return false;
    Uint16 format = 0;
    Mix_QuerySpec(&g_MixerFrequency, &format, &g_MixerChannels);
    Mix_AllocateChannels(kSoundChannels);
    g_DeviceOpen = true;
    g_LastBusy = Now();
    return true;
}

// Opens the device again when it was closed for being idle; false when it will not open.
bool WakeDevice()
{
    if (g_ChannelCount == 0) return false;
    g_LastBusy = Now();
    if (g_DeviceOpen) return true;
    const int frequency = g_MixerFrequency;
    const int channels = g_MixerChannels;
    if (!OpenDevice()) {
        ReportError("the sound device did not open again: %s", Mix_GetError());
        return false;
    }
    if (frequency != g_MixerFrequency || channels != g_MixerChannels) {
        // Kept samples were converted for the old format.
        for (CSoundSample* s = g_SoundList; s != nullptr; s = s->m_Next) {
            if (s->m_Chunk == nullptr) continue;
            Mix_FreeChunk(s->m_Chunk);
            s->m_Chunk = LoadSampleData(*s);
        }
    }
    return true;
}

} // namespace

float VolumeToGain(int volume)
{
    if (volume <= 0) return 0.0f; // -100 dB: the bottom of the scale is silence
    if (volume >= 100) return 1.0f;
    int hundredths = volume * 100 - 10000;
    return float(std::pow(10.0, hundredths / 2000.0));
}

void PanToGains(int pan, float* left, float* right)
{
    if (pan < -100) pan = -100;
    if (pan > 100) pan = 100;
    // Pan takes pan x 100 hundredths of a decibel off the far side; the ends silence it.
    float cut = std::abs(pan) >= 100 ? 0.0f : float(std::pow(10.0, -std::abs(pan) * 100 / 2000.0));
    *left = pan > 0 ? cut : 1.0f;
    *right = pan < 0 ? cut : 1.0f;
}

void SetSoundClock(uint32_t (*clock)())
{
    g_SoundClock = clock;
}

bool InitSound()
{
    if (!g_SoundEnabled) return false;
    if (g_ChannelCount > 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellUser("no sound device (%s); sound is off", SDL_GetError());
        g_SoundEnabled = 0;
        return false;
    }
    if (!OpenDevice()) {
        TellUser("no sound device (%s); sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_SoundEnabled = 0;
        return false;
    }
    for (CSoundChannel& c : g_Channels) c = CSoundChannel();
    g_ChannelCount = kSoundChannels;
    g_LastSoundTick = Now();
    return true;
}

void ShutdownSound()
{
    if (g_ChannelCount == 0) return;
    Mix_HookMusic(nullptr, nullptr);
    g_FeedUser = nullptr;
    for (int i = 0; i < g_ChannelCount; ++i) FreeChannel(i);
    UnloadAllSounds();
    g_ChannelCount = 0;
    if (g_DeviceOpen) Mix_CloseAudio();
    g_DeviceOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SetSoundEnabled(bool enabled)
{
    g_SoundEnabled = enabled ? 1 : 0;
}

bool IsSoundEnabled()
{
    return g_SoundEnabled != 0;
}

int GetChannelCount()
{
    return g_ChannelCount;
}

int CountFreeChannels()
{
    int free = 0;
    for (int i = 0; i < g_ChannelCount; ++i)
        if (g_Channels[i].m_Buffer == nullptr) ++free;
    return free;
}

CSoundSample* LoadSound(const char* name, bool streamed)
{
    if (!g_SoundEnabled || name == nullptr) return nullptr;
    std::string wanted(name, strnlen(name, 255));
    for (CSoundSample* s = g_SoundList; s != nullptr; s = s->m_Next)
        if (strcasecmp(s->m_Name.c_str(), wanted.c_str()) == 0) return s;
    auto* sample = new CSoundSample;
    sample->m_Name = wanted;
    sample->m_Streamed = streamed;
    sample->m_Next = g_SoundList;
    g_SoundList = sample;
    if (!streamed && WakeDevice()) {
        sample->m_Chunk = LoadSampleData(*sample);
        if (sample->m_Chunk == nullptr) ReportError("Couldnt open sound file %s ", sample->m_Name.c_str());
    }
    return sample;
}

int PlaySound(CSoundSample* sample, bool loop, int volume, int pan)
{
    if (!g_SoundEnabled || g_SoundVolume == 0 || sample == nullptr) return -1;
    if (!sample->HasData() && !sample->m_Streamed) return -1;
    int channel = -1;
    for (int i = 0; i < g_ChannelCount; ++i) {
        if (g_Channels[i].m_Buffer == nullptr) {
            channel = i;
            break;
        }
    }
    if (channel < 0) {
        DebugOut("No Channels left to play sound\n");
        return -1;
    }
    if (!WakeDevice()) return -1;
    DebugOut("Playing %s on channel %d\n", sample->m_Name.c_str(), channel);

    Mix_Chunk* chunk = sample->m_Chunk;
    bool owns = false;
    if (sample->m_Streamed) {
        // A streamed sample is read again for every play and let go when the channel ends.
        chunk = LoadSampleData(*sample);
        if (chunk == nullptr) return -1;
        owns = true;
    }
    if (volume < 0) volume = 0;
    if (volume > 100) volume = 100;

    CSoundChannel& c = g_Channels[channel];
    c.m_Buffer = chunk;
    c.m_OwnsBuffer = owns;
    c.m_Streamed = sample->m_Streamed;
    c.m_Loop = loop;
    ApplyVolume(channel, volume);
    SetChannelPan(channel, pan);
    // The mixer drops a channel's effects whenever its sound ends, so it is registered anew.
    Mix_RegisterEffect(channel, GainEffect, nullptr, &g_Gains[channel]);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        if (owns) Mix_FreeChunk(chunk);
        c = CSoundChannel();
        return -1;
    }
    c.m_FadeStart = 0;
    c.m_CurrentVolume = c.m_TargetVolume = volume;
    c.m_FadeEnd = 0;
    return channel;
}

int PlaySoundFadeIn(CSoundSample* sample, bool loop, int durationMs, int volume, int pan)
{
    int channel = PlaySound(sample, loop, 0, pan);
    if (channel < 0) return -1;
    CSoundChannel& c = g_Channels[channel];
    c.m_TargetVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    c.m_FadeStart = Now();
    c.m_FadeEnd = c.m_FadeStart + uint32_t(durationMs);
    return channel;
}

void StopChannel(int channel)
{
    if (!g_SoundEnabled || !ValidChannel(channel)) return;
    FreeChannel(channel);
}

void SetChannelVolume(int channel, int volume)
{
    if (!g_SoundEnabled || !ValidChannel(channel)) return;
    ApplyVolume(channel, volume);
}

void SetChannelPan(int channel, int pan)
{
    if (!g_SoundEnabled || !ValidChannel(channel)) return;
    float left, right;
    PanToGains(pan, &left, &right);
    g_Gains[channel].left.store(left, std::memory_order_relaxed);
    g_Gains[channel].right.store(right, std::memory_order_relaxed);
}

void UnloadAllSounds()
{
    if (!g_SoundEnabled && g_SoundList == nullptr) return;
    // A channel still playing a kept sample must not outlive it.
    for (int i = 0; i < g_ChannelCount; ++i)
        if (g_Channels[i].m_Buffer != nullptr && !g_Channels[i].m_OwnsBuffer) FreeChannel(i);
    while (g_SoundList != nullptr) {
        CSoundSample* next = g_SoundList->m_Next;
        if (g_SoundList->m_Chunk != nullptr) Mix_FreeChunk(g_SoundList->m_Chunk);
        delete g_SoundList;
        g_SoundList = next;
    }
}

void UpdateSound()
{
    if (!g_SoundEnabled) return;
    uint32_t now = Now();
    bool busy = g_FeedUser != nullptr;
    for (int i = 0; i < g_ChannelCount; ++i) {
        CSoundChannel& c = g_Channels[i];
        if (c.m_Buffer == nullptr) continue;
        if (Mix_Playing(i) == 0) {
            FreeChannel(i);
            continue;
        }
        busy = true;
        if (c.m_CurrentVolume != c.m_TargetVolume) {
            int span = int(c.m_FadeEnd - c.m_FadeStart);
            if (span <= 0) {
                c.m_CurrentVolume = c.m_TargetVolume;
            } else if (now != c.m_FadeStart) {
                float step = float(c.m_TargetVolume) / float(span);
                float value = float(int(now - c.m_FadeStart)) * step;
                int volume = value >= float(c.m_TargetVolume) ? c.m_TargetVolume : int(value);
                c.m_CurrentVolume = volume < 0 ? 0 : volume;
            }
            ApplyVolume(i, c.m_CurrentVolume);
        }
    }
    if (busy) {
        g_LastBusy = now;
    } else if (g_DeviceOpen && now - g_LastBusy >= kCloseIdleDeviceMs) {
        Mix_CloseAudio();
        g_DeviceOpen = false;
    }
    g_LastSoundTick = now;
}

bool GetSoundOutputFormat(int* frequency, int* channels)
{
    if (!g_SoundEnabled || !WakeDevice()) return false;
    *frequency = g_MixerFrequency;
    *channels = g_MixerChannels;
    return true;
}

void SetMovieSoundFeed(SoundFeed feed, void* user)
{
    if (!g_SoundEnabled || !WakeDevice()) return;
    Mix_HookMusic(feed, user);
    g_FeedUser = feed != nullptr ? user : nullptr;
}

void ClearMovieSoundFeed(void* user)
{
    if (g_ChannelCount == 0 || user == nullptr || g_FeedUser != user) return;
    // The mixer takes its lock here, so the feed is not running when this returns.
    Mix_HookMusic(nullptr, nullptr);
    g_FeedUser = nullptr;
}
