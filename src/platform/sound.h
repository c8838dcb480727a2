#pragma once
// Sound output: five mixer channels that play WAV samples by name, with volume and pan in
// hundredths of a decibel, fade-in and looping. Short samples are loaded once and kept;
// streamed ones are read from disk each time they play. Every operation does nothing while
// sound is disabled (the edition without sound, or no audio device). Interface thread only.
#include <cstdint>
#include <string>

#include "platform/sound_system.h"
#include "platform/wav.h"

struct Mix_Chunk;

// The user's sound volume, 0..100 (default 100); 0 means no sound at all.
extern int g_SoundVolume;

// Clamps to 0..100.
void SetSoundVolume(int volume);
int GetSoundVolume();

// Nonzero while sound is on; cleared for the edition without sound or when set-up fails.
extern int g_SoundEnabled;
// 5 after InitSound, 0 after ShutdownSound.
extern int g_ChannelCount;
extern uint32_t g_LastSoundTick;

constexpr int kSoundChannels = 5;

class CSoundSample {
public:
    std::string m_Name;     // as the caller gave it (at most 255 characters)
    Mix_Chunk* m_Chunk = nullptr; // the whole sound, ready for the mixer; null without data
    uint32_t m_DataBytes = 0;
    WavFormat m_Format;
    bool m_Streamed = false;
    CSoundSample* m_Next = nullptr;

    bool HasData() const { return m_Chunk != nullptr; }
};

struct CSoundChannel {
    Mix_Chunk* m_Buffer = nullptr; // null while the channel is free
    bool m_OwnsBuffer = false;     // a streamed sample's copy, freed with the channel
    int m_CurrentVolume = 0;
    int m_TargetVolume = 0;
    uint32_t m_FadeEnd = 0;
    uint32_t m_FadeStart = 0;
    bool m_Streamed = false;
    bool m_Loop = false;
};

extern CSoundChannel g_Channels[kSoundChannels];

int GetChannelCount();
// Channels that play nothing.
int CountFreeChannels();

// The sample of that name (compared without regard to case), else a new one at the head of
// the list; a sample that is not streamed is read now. Null while sound is disabled.
CSoundSample* LoadSound(const char* name, bool streamed);
// Channel index, or -1 when nothing was started.
int PlaySound(CSoundSample* sample, bool loop, int volume, int pan);
int PlaySoundFadeIn(CSoundSample* sample, bool loop, int durationMs, int volume, int pan);
void StopChannel(int channel);
// Volume 0..100 is (volume x 100 - 10000) hundredths of a decibel: 100 full, 0 silent.
void SetChannelVolume(int channel, int volume);
// Pan -100..100 is pan x 100 hundredths of a decibel taken off the other side.
void SetChannelPan(int channel, int pan);

// The linear gains behind the two settings above.
float VolumeToGain(int volume);
void PanToGains(int pan, float* left, float* right);

// Tests replace the millisecond clock (null restores GetTime).
void SetSoundClock(uint32_t (*clock)());

// Movie sound. The mixer pulls signed 16-bit interleaved samples in its own format from one
// feed at a time, on its own thread.
bool GetSoundOutputFormat(int* frequency, int* channels);
using SoundFeed = void (*)(void* user, uint8_t* stream, int bytes);
void SetMovieSoundFeed(SoundFeed feed, void* user);
// Removes the feed when it is still the one registered with that user pointer; on return the
// mixer no longer runs it.
void ClearMovieSoundFeed(void* user);
