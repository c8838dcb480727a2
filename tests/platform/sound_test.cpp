// The sound system on SDL's dummy audio driver: channels, looping, fades, streamed samples,
// sample names, damaged files, and the two ways sound ends up switched off.
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "support/media_files.h"
#include "support/picture_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

namespace {

// The time the sound code reads once SetSoundClock(FakeClock) is in force; tests move it by hand
// to step fades and idle timing.
uint32_t g_FakeNow = 0;
uint32_t FakeClock()
{
    return g_FakeNow;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        // 40 ms at 8 kHz mono: short enough to end while a test waits.
        m_Dir.Write("sounds/short.wav", MakeWav(1, 8000, 16, 320));
        // Three seconds of 16-bit stereo: 22050 * 3 frames of 4 bytes each.
        m_Dir.Write("sounds/long.wav", MakeWav(2, 22050, 16, 22050 * 3));
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Sound is enabled before InitSound, since a disabled system refuses to start, as the
        // SoundOff tests show.
        SetSoundEnabled(true);
        SetSoundVolume(100);
        g_FakeNow = 1000;
        // The fake clock starts at 1000, so fade and idle steps are counted from a known time.
        SetSoundClock(FakeClock);
        ASSERT_TRUE(InitSound()) << "the dummy audio driver should open";
    }
    void TearDown() override
    {
        // Samples are released before shutdown, and the real clock is put back for the tests that
        // follow.
        UnloadAllSounds();
        ShutdownSound();
        SetSoundClock(nullptr);
    }

    // Runs UpdateSound on the real clock until the channel is free or the time is up.
    static bool WaitUntilFree(int channel, int ms)
    {
        // Playback ends on the dummy driver's real timing, so the fake clock is dropped for the
        // wait.
        SetSoundClock(nullptr);
        return WaitUntil([&] {
            UpdateSound();
            return g_Channels[channel].m_Buffer == nullptr;
        }, ms, 5);
    }

    TempDir m_Dir;
};

} // namespace

// There are five channels. Each PlaySound takes the lowest free one and returns its index, or -1
// when all are busy, whether or not it loops. Stopping a free or out-of-range channel does
// nothing.
TEST_F(SoundTest, ChannelCases)
{
    EXPECT_EQ(GetChannelCount(), 5);
    EXPECT_EQ(CountFreeChannels(), 5);
    CSoundSample* longSound = LoadSound("sounds\\long.wav", false);
    ASSERT_NE(longSound, nullptr);
    ASSERT_TRUE(longSound->HasData());
    // 3 seconds at 22050 frames a second, each frame 2 channels of 2 bytes.
    EXPECT_EQ(longSound->m_DataBytes, 22050u * 3 * 4);

    struct Case {
        bool loop;
        int expected;
    };
    const Case plays[] = {{false, 0}, {true, 1}, {false, 2}, {false, 3}, {true, 4}, {false, -1}, {true, -1}};
    for (const Case& c : plays) EXPECT_EQ(PlaySound(longSound, c.loop, 100, 0), c.expected);
    EXPECT_EQ(CountFreeChannels(), 0);
    UpdateSound();
    EXPECT_EQ(CountFreeChannels(), 0) << "the five sounds play on";

    // Stopping frees exactly that channel, and the next sound takes the lowest free one.
    StopChannel(2);
    StopChannel(2);
    StopChannel(-1);
    StopChannel(5);
    EXPECT_EQ(CountFreeChannels(), 1);
    // Channel 2 is the only free one, so it is taken whatever the volume and pan.
    EXPECT_EQ(PlaySound(longSound, false, 50, -30), 2);
    for (int i = 0; i < 5; ++i) StopChannel(i);
    EXPECT_EQ(CountFreeChannels(), 5);

    // A short sound frees its channel when it ends; a looping one keeps it.
    CSoundSample* shortSound = LoadSound("sounds\\short.wav", false);
    int once = PlaySound(shortSound, false, 100, 0);
    int looped = PlaySound(shortSound, true, 100, 0);
    ASSERT_EQ(once, 0);
    ASSERT_EQ(looped, 1);
    // Once the short sound ends, UpdateSound frees its channel, while the looping one keeps its
    // buffer.
    EXPECT_TRUE(WaitUntilFree(once, 3000));
    EXPECT_NE(g_Channels[looped].m_Buffer, nullptr);
    EXPECT_EQ(CountFreeChannels(), 4);
}

// With the fake clock, the device closes on the first update after 2000 ms with nothing playing:
// at 1999 ms it stays open, and one more millisecond closes it. Playing a sound opens it again.
TEST_F(SoundTest, AnIdleDeviceIsClosedAndOpensAgainForTheNextSound)
{
    auto deviceOpen = [] {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&frequency, &format, &channels) != 0;
    };
    CSoundSample* shortSound = LoadSound("sounds\\short.wav", false);
    ASSERT_NE(shortSound, nullptr);
    g_FakeNow += 1999;
    UpdateSound();
    EXPECT_TRUE(deviceOpen());
    g_FakeNow += 1;
    UpdateSound();
    EXPECT_FALSE(deviceOpen()) << "two seconds with nothing playing";

    // A looping sound keeps the device open however long it plays.
    const int looped = PlaySound(shortSound, true, 100, 0);
    ASSERT_EQ(looped, 0);
    EXPECT_TRUE(deviceOpen());
    // Ten seconds of looping do not count as idle.
    g_FakeNow += 10000;
    UpdateSound();
    EXPECT_TRUE(deviceOpen());
    EXPECT_NE(g_Channels[looped].m_Buffer, nullptr);
    StopChannel(looped);
    // Two seconds after the stop, with nothing playing, the device closes.
    g_FakeNow += 2000;
    UpdateSound();
    EXPECT_FALSE(deviceOpen());

    // Loading and playing work on the device opened again: the sound plays to its end.
    CSoundSample* longSound = LoadSound("sounds\\long.wav", false);
    ASSERT_NE(longSound, nullptr);
    EXPECT_TRUE(longSound->HasData());
    // After the load, two idle seconds leave the device closed, and the next play opens it.
    g_FakeNow += 2000;
    UpdateSound();
    EXPECT_FALSE(deviceOpen());
    const int once = PlaySound(shortSound, false, 100, 0);
    ASSERT_EQ(once, 0);
    EXPECT_TRUE(deviceOpen());
    EXPECT_TRUE(WaitUntilFree(once, 3000));
}

// The volume rises with elapsed time in proportion to the fade: 500 of 2000 ms toward 80 gives 20,
// and 1999 ms gives 79 (79.96 rounded down). From 2000 ms on it stays at 80.
TEST_F(SoundTest, FadeInRampsToItsTarget)
{
    CSoundSample* sound = LoadSound("sounds\\long.wav", false);
    int channel = PlaySoundFadeIn(sound, true, 2000, 80, 0);
    ASSERT_GE(channel, 0);
    const CSoundChannel& c = g_Channels[channel];
    EXPECT_EQ(c.m_CurrentVolume, 0);
    EXPECT_EQ(c.m_TargetVolume, 80);
    const struct {
        uint32_t after;
        int volume;
    } steps[] = {{0, 0}, {500, 20}, {1000, 40}, {1999, 79}, {2000, 80}, {2600, 80}};
    for (const auto& s : steps) {
        // Times are offsets from 1000, when the fade started.
        g_FakeNow = 1000 + s.after;
        UpdateSound();
        EXPECT_EQ(c.m_CurrentVolume, s.volume) << s.after << " ms";
    }

    // A fade of no length reaches its target on the next update.
    int quick = PlaySoundFadeIn(sound, true, 0, 60, 0);
    ASSERT_GE(quick, 0);
    EXPECT_EQ(g_Channels[quick].m_CurrentVolume, 0);
    UpdateSound();
    EXPECT_EQ(g_Channels[quick].m_CurrentVolume, 60);
}

// Volume v maps to (v-100)*100 hundredths of a decibel. So 80 gives -20 dB and a gain of 10^(-1) =
// 0.1, and 94 gives -6 dB and 10^(-0.3), about 0.501187. 0 gives silence. A positive pan lowers
// the left side by the same rule, and a negative pan lowers the right side.
TEST_F(SoundTest, VolumeAndPanAreDecibelsTurnedIntoGain)
{
    EXPECT_FLOAT_EQ(VolumeToGain(100), 1.0f);
    EXPECT_FLOAT_EQ(VolumeToGain(0), 0.0f);
    EXPECT_NEAR(VolumeToGain(80), 0.1f, 1e-6);  // -2000 hundredths: -20 dB
    EXPECT_NEAR(VolumeToGain(94), 0.501187f, 1e-5);
    float left, right;
    PanToGains(0, &left, &right);
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 1.0f);
    PanToGains(20, &left, &right);
    EXPECT_NEAR(left, 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(right, 1.0f);
    PanToGains(-100, &left, &right);
    EXPECT_FLOAT_EQ(left, 1.0f);
    EXPECT_FLOAT_EQ(right, 0.0f);
}

// A global volume of 0 refuses to play and takes no channel, while 1 is enough to play.
TEST_F(SoundTest, SoundVolumeZeroPlaysNothing)
{
    CSoundSample* sound = LoadSound("sounds\\short.wav", false);
    SetSoundVolume(0);
    EXPECT_EQ(PlaySound(sound, false, 100, 0), -1);
    EXPECT_EQ(PlaySoundFadeIn(sound, false, 100, 100, 0), -1);
    EXPECT_EQ(CountFreeChannels(), 5);
    SetSoundVolume(1);
    EXPECT_EQ(PlaySound(sound, false, 100, 0), 0);
}

// Lookup ignores case: the second load returns the first sample unchanged, with its name and its
// non-streamed form.
TEST_F(SoundTest, NamesAreComparedWithoutRegardToCase)
{
    CSoundSample* first = LoadSound("sounds\\Short.WAV", false);
    CSoundSample* again = LoadSound("SOUNDS\\short.wav", true);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(again->m_Streamed) << "the first call decides";
    EXPECT_EQ(again->m_Name, "sounds\\Short.WAV");
    EXPECT_NE(LoadSound("sounds\\long.wav", false), first);
}

// A streamed sample reads its file on each play, so m_DataBytes follows the file: 320 frames of 2
// bytes give 640, then 100 frames give 200.
TEST_F(SoundTest, StreamedSampleIsReadWhenPlayedAndPlaysOnce)
{
    CSoundSample* streamed = LoadSound("sounds\\short.wav", true);
    ASSERT_NE(streamed, nullptr);
    EXPECT_FALSE(streamed->HasData()) << "nothing is read before it plays";
    int channel = PlaySound(streamed, false, 100, 0);
    ASSERT_EQ(channel, 0);
    EXPECT_TRUE(g_Channels[channel].m_Streamed);
    EXPECT_EQ(streamed->m_DataBytes, 640u);
    EXPECT_TRUE(WaitUntilFree(channel, 3000));

    // Each play reads the file again: a file changed in between is what plays next.
    m_Dir.Write("sounds/short.wav", MakeWav(1, 8000, 16, 100));
    ASSERT_EQ(PlaySound(streamed, true, 100, 0), 0);
    EXPECT_EQ(streamed->m_DataBytes, 200u);
    StopChannel(0);
}

TEST_F(SoundTest, DamagedOrMissingFilesAreReportedAndPlayNothing)
{
    std::string lying = MakeWav(1, 8000, 16, 100);
    // 100 frames of 2 bytes make 200 data bytes at the end, and the 4-byte size field just before
    // them sits at size - 204.
    Put32(lying, lying.size() - 204, 0x7F000000u); // the data chunk claims far more than is there
    m_Dir.Write("sounds/lying.wav", lying);
    ReportLog log;
    CSoundSample* bad = LoadSound("sounds\\lying.wav", false);
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->HasData());
    // Both messages are matched exactly as the code logs them.
    EXPECT_TRUE(log.Contains("Error reading sound file sounds\\lying.wav"));
    EXPECT_TRUE(log.Contains("Couldnt open sound file sounds\\lying.wav "));
    EXPECT_EQ(PlaySound(bad, false, 100, 0), -1);

    log.Clear();
    CSoundSample* missing = LoadSound("sounds\\nothere.wav", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->HasData());
    EXPECT_TRUE(log.Contains("Couldnt open sound file sounds\\nothere.wav "));
    EXPECT_EQ(PlaySound(missing, false, 100, 0), -1);

    // A streamed one fails when it is played, and leaves its channel free.
    CSoundSample* streamed = LoadSound("sounds\\nothere2.wav", true);
    EXPECT_EQ(PlaySound(streamed, false, 100, 0), -1);
    EXPECT_EQ(CountFreeChannels(), 5);
}

// With sound disabled, each call shown does nothing: no channels exist, loads return null and
// plays return -1.
TEST(SoundOff, DisabledSoundIsInert)
{
    TempDir dir;
    dir.Write("sounds/short.wav", MakeWav(1, 8000, 16, 320));
    SetSoundEnabled(false); // as start-up does for the edition without sound
    EXPECT_FALSE(InitSound());
    EXPECT_EQ(GetChannelCount(), 0);
    EXPECT_EQ(LoadSound("sounds\\short.wav", false), nullptr);
    CSoundSample sample;
    EXPECT_EQ(PlaySound(&sample, false, 100, 0), -1);
    EXPECT_EQ(PlaySoundFadeIn(&sample, false, 10, 100, 0), -1);
    StopChannel(0);
    SetChannelVolume(0, 50);
    SetChannelPan(0, 50);
    UpdateSound();
    EXPECT_EQ(CountFreeChannels(), 0);
    UnloadAllSounds();
    ShutdownSound();
}

// An unknown SDL audio driver makes InitSound fail and switch sound off. Afterwards the driver is
// set back to dummy for later tests.
TEST(SoundOff, NoAudioDeviceSwitchesSoundOffQuietly)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SetSoundEnabled(true);
    EXPECT_FALSE(InitSound());
    EXPECT_FALSE(IsSoundEnabled());
    EXPECT_EQ(LoadSound("sounds\\short.wav", false), nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}
