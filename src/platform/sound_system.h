#pragma once
// The sound system's life cycle as the window and the main loop drive it. This is the hook
// that the sound module fills: today these functions only keep the enabled flag, so start-up,
// the main loop and shut-down already call them in their places.

// Creates the sound system; false when it cannot be set up (sound then stays disabled).
bool InitSound();
// Disables (or enables) every sound operation; the edition without sound disables it.
void SetSoundEnabled(bool enabled);
bool IsSoundEnabled();
// Once per main-loop pass: frees finished channels, feeds streams, ramps fades.
void UpdateSound();
void UnloadAllSounds();
void ShutdownSound();
