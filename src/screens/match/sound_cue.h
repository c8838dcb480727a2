#pragma once
// Sound cues in the match commentary: "[SFXPlay:" (play at once) or "[SFXFadeIn:" (fade in),
// blank-separated options and a name, then "]". The ticker cuts every bracket out of the text
// it shows; only a sound cue plays anything.
#include <string>

struct CSoundCue {
    bool fadeIn = false;
    int volume = 100;  // 0..100
    int pan = 0;       // -100..100
    bool loop = false;
    int duration = 0;  // fade-in time in ms, never negative
    std::string name;  // the last token that is no option
};

// The options and name of a cue's body (what stands between the cue word and "]").
CSoundCue ParseSoundCue(const std::string& body, bool fadeIn);

// Cuts the bracket that starts in the window of `step` characters from `revealed` out of
// `text`, up to the first "]" of the text (to the end when that "]" is missing or stands
// before the bracket); `step` is shortened when the text now ends inside the window, and
// `revealed` never moves. False when the window holds no "[". When the bracket was a closed
// sound cue whose name is safe in a file name, `file` becomes "sounds\" + crowd folder + name
// + ".wav" and `cue` its options; otherwise `file` is empty.
bool CutSoundCue(std::string& text, unsigned revealed, unsigned& step, const std::string& crowdFolder,
                 CSoundCue& cue, std::string& file);
