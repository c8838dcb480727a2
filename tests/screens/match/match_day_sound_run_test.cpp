// A scripted match in the edition with sound, from its start to the statistics, a faded cue
// ramping with the match clock, and the chants of a European night.
#include "match_day_fixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Its own suite name: test suites of two files may not share a fixture type.
struct MatchDaySoundRun : MatchDaySound {};

int PlayingChannels()
{
    return GetChannelCount() - CountFreeChannels();
}

TEST_F(MatchDaySoundRun, AScriptedMatchRunsFromItsStartToTheStatistics)
{
    ASSERT_NE(Widget("Ball"), nullptr);
    EXPECT_GT(PlayingChannels(), 0) << "the crowd plays";

    w.Push("MATCHEVENT|TIME=125|MSG=[SFXPlay:whistle Vol=60] Kick off|BALANCE=40 20 40");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(TextOf("MatchTime"), "2:05");
    EXPECT_EQ(TextOf("Balance"), "40%\n\n\n20%\n\n\n40%");

    // The goal's clip plays to its end by itself and then lets the queue go on.
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=1830|BALANCE=50 30 20");
    w.Push("MATCHBALANCE|TIME=1900|BALANCE=10 20 70");
    ASSERT_TRUE(w.FramesUntil([] { return GraphicOf("HmeScr") == "generic\\one"; }));
    ASSERT_TRUE(w.FramesUntil([] { return TextOf("Balance") == "10%\n\n\n20%\n\n\n70%"; }));
    EXPECT_FALSE(g_MatchMoviePlaying);

    // The half-time screen asks for statistics this world never sends; it need not wait long.
    SetWaitLimitForTests(200);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=1 2 3");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    EXPECT_EQ(PlayingChannels(), 0) << "leaving the stadium silences it";

    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    EXPECT_GT(PlayingChannels(), 0) << "the crowd is back for the second half";
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one");

    const size_t mark = w.world.Mark();
    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETMATCHSTATS|ID=77"));
    EXPECT_EQ(PlayingChannels(), 0);
    CMatchDayData& match = GetUserData()->MatchDay;
    CRecordLock hold(match);
    EXPECT_EQ(match.InProgress, 0);
}

TEST_F(MatchDaySoundRun, AFadedCueRampsWithTheClock)
{
    for (int c = 0; c < GetChannelCount(); ++c) StopChannel(c);
    std::string text = "[SFXFadeIn:whistle Vol=80 Duration=1000 Loop=1] Roar";
    unsigned revealed = 0, step = 1;
    ASSERT_TRUE(w.screen->PlaySoundCue(text, revealed, step));
    const auto it = std::find_if(std::begin(g_Channels), std::end(g_Channels),
                                 [](const CSoundChannel& c) { return c.m_Buffer != nullptr; });
    ASSERT_NE(it, std::end(g_Channels));
    const CSoundChannel& channel = *it;
    EXPECT_TRUE(channel.m_Loop);
    EXPECT_EQ(channel.m_TargetVolume, 80);
    EXPECT_EQ(channel.m_FadeEnd - channel.m_FadeStart, 1000u);
    EXPECT_EQ(channel.m_CurrentVolume, 0);

    // Frames carry the clock; the volume follows it and stops at the cue's level.
    int last = 0;
    for (int n = 0; n < 5; ++n) {
        w.Frame(100);
        EXPECT_GE(channel.m_CurrentVolume, last);
        last = channel.m_CurrentVolume;
    }
    // The frames carried 500 ms. The test clock also runs in real time, which a loaded machine
    // stretches, so the top is what the clock has really moved since the fade began.
    const uint32_t elapsed = TestClock() - channel.m_FadeStart;
    EXPECT_GT(last, 30);
    EXPECT_LE(last, static_cast<int>(80u * std::min(elapsed, 1000u) / 1000u)) << elapsed << " ms";
    for (int n = 0; n < 8; ++n) w.Frame(100);
    EXPECT_EQ(channel.m_CurrentVolume, 80);
}


struct MatchDayEuropeanCrowd : MatchDaySound {
    const char* Division() const override { return "CL"; }
};

// The chant numbers of a folder that the sound list has loaded so far.
std::set<int> ChantsLoaded(const std::string& folder)
{
    std::set<int> numbers;
    // A new sample goes to the head of the list, so a fresh one leads to all the others.
    static int probes = 0;
    const std::string probe = "sounds\\probe" + std::to_string(probes++) + ".wav";
    const std::string prefix = "sounds\\" + folder + "\\lchant";
    for (CSoundSample* s = LoadSound(probe.c_str(), true); s != nullptr; s = s->m_Next)
        if (s->m_Name.rfind(prefix, 0) == 0) numbers.insert(std::stoi(s->m_Name.substr(prefix.size())));
    return numbers;
}

TEST_F(MatchDayEuropeanCrowd, ChantsComeFromTheEuropeanFolderAndItsSixteen)
{
    // Frames without commentary give the crowd its chances; chants end on their own.
    for (int n = 0; n < 20; ++n) {
        const std::set<int> sofar = ChantsLoaded("european");
        if (!sofar.empty() && *sofar.rbegin() >= 8) break;
        for (int k = 0; k < 200; ++k) w.Frame();
    }
    const std::set<int> european = ChantsLoaded("european");
    ASSERT_FALSE(european.empty());
    EXPECT_GE(*european.rbegin(), 8) << "more than the eight chants of a league ground";
    EXPECT_LT(*european.rbegin(), 16);
    EXPECT_TRUE(ChantsLoaded("premiership").empty());
}

} // namespace
