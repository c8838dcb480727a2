#include "platform/sound_system.h"

#include <atomic>

namespace {
std::atomic<bool> g_SoundOn{true};
}

bool InitSound()
{
    return g_SoundOn.load();
}

void SetSoundEnabled(bool enabled)
{
    g_SoundOn = enabled;
}

bool IsSoundEnabled()
{
    return g_SoundOn.load();
}

void UpdateSound() {}

void UnloadAllSounds() {}

void ShutdownSound() {}
