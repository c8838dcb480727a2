#pragma once
// The sound system's life cycle as the window and the main loop drive it; the channels and
// samples are in platform/sound.h.

// Opens the audio device and the five channels; false when it cannot be set up (the caller
// then disables sound for the run).
bool InitSound();
// Disables (or enables) every sound operation; the edition without sound disables it.
void SetSoundEnabled(bool enabled);
bool IsSoundEnabled();
// Once per main-loop pass: frees finished channels and ramps fades.
void UpdateSound();
void UnloadAllSounds();
void ShutdownSound();
