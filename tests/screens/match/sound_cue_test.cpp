// The cue cutter on its own: which file a cue names and with which options, for names and
// numbers from the server that try to leave the crowd folder or the options' ranges.
#include "screens/match/sound_cue.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundCue, TheFileIsAPlainNameInTheCrowdFolderWithOptionsInRange)
{
    struct Case {
        const char* text;
        const char* file;  // "" when nothing plays
        bool fadeIn;
        int volume, pan;
        bool loop;
        int duration;
    };
    const Case cases[] = {
        {"[SFXPlay:whistle Vol=50] Kick off", "sounds\\premiership\\whistle.wav", false, 50, 0, false, 0},
        {"[SFXFadeIn:cheer Duration=2000 Loop=1 Pan=-40]", "sounds\\premiership\\cheer.wav", true, 100, -40, true, 2000},
        {"[SFXPlay:first second]", "sounds\\premiership\\second.wav", false, 100, 0, false, 0},
        {"[SFXPlay:Vol=20]", "sounds\\premiership\\.wav", false, 20, 0, false, 0},
        {"[SFXPlay:crowd_2-b Vol=-9999999999 Pan=99999999999 Loop=-1 Duration=-2147483648]",
         "sounds\\premiership\\crowd_2-b.wav", false, 0, 100, true, 0},
        {"[SFXFadeIn:x Vol=2147483647 Pan=-2147483648 Duration=2147483647]", "sounds\\premiership\\x.wav", true, 100,
         -100, false, 2147483647},
        // Names that would reach another folder or file play nothing.
        {"[SFXPlay:../../../etc/passwd]", "", false, 100, 0, false, 0},
        {"[SFXPlay:..\\..\\tarnwick]", "", false, 100, 0, false, 0},
        {"[SFXPlay:a/b]", "", false, 100, 0, false, 0},
        {"[SFXPlay:goal.wav]", "", false, 100, 0, false, 0},
        {"[SFXPlay:C:x]", "", false, 100, 0, false, 0},
        // Other brackets, a cue word in another case and an unclosed cue play nothing.
        {"[note]", "", false, 100, 0, false, 0},
        {"[sfxplay:goal]", "", false, 100, 0, false, 0},
        {"[SFXPlay:goal", "", false, 100, 0, false, 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        unsigned step = 1;
        CSoundCue cue;
        std::string file = "stale";
        ASSERT_TRUE(CutSoundCue(text, 0, step, "premiership\\", cue, file)) << c.text;
        EXPECT_EQ(file, c.file) << c.text;
        if (file.empty()) continue;
        EXPECT_EQ(cue.fadeIn, c.fadeIn) << c.text;
        EXPECT_EQ(cue.volume, c.volume) << c.text;
        EXPECT_EQ(cue.pan, c.pan) << c.text;
        EXPECT_EQ(cue.loop, c.loop) << c.text;
        EXPECT_EQ(cue.duration, c.duration) << c.text;
    }
}

} // namespace
