/*
 * Keeps the user's sound volume, clamped into 0..100 whenever set.
 */
#include "platform/sound.h"

int g_SoundVolume = 100;

void SetSoundVolume(int volume)
{
    // For example, 150 stores 100 and -5 stores 0.
    g_SoundVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

int GetSoundVolume()
{
    return g_SoundVolume;
}
