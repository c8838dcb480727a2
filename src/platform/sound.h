#pragma once
// Sound output. The user's volume lives here; the channels come with the sound system.

// The user's sound volume, 0..100 (default 100); 0 means no sound at all.
extern int g_SoundVolume;

// Clamps to 0..100.
void SetSoundVolume(int volume);
int GetSoundVolume();
