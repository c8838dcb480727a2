// The frame's kick-off box counts down to a match and is gone once play begins, whichever way
// the manager comes to the match.
#include "match_day_fixture.h"

namespace {

bool StartBoxShown()
{
    CScreenObject* box = FindObject("Start");
    return box != nullptr && box->IsVisible();
}

// The countdown the frame has not yet taken from the match-day record.
int PendingCountdown()
{
    CMatchDayData& match = GetUserData()->MatchDay;
    CRecordLock hold(match);
    return match.DelaySeconds;
}

TEST(KickOffBox, AtHomeItClosesWhenPlayBegins)
{
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter());
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=45");
    ASSERT_TRUE(w.FramesUntil(StartBoxShown));
    EXPECT_EQ(*FindObject("STARTTEXT")->GetText(), "Match Beginning in 45 seconds.");

    w.Push("MATCHSTART|TIME=0");
    EXPECT_TRUE(w.FramesUntil([] { return !StartBoxShown(); }));
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

TEST(KickOffBox, ThroughThePreMatchClipItNeverShowsOverTheMatch)
{
    MatchDayWorld w;
    g_ClockOffset = 0;
    SetTimeSourceForTests(&TestClock);
    ASSERT_TRUE(w.world.LogIn());
    w.screen = dynamic_cast<CMatchDayScreen*>(FindObject("MatchDayScr"));
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=20");
    SwitchScreen("PrematchAnimScr", "", "");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }, 2000));
    // The frame takes the countdown on the match-day screen's first passes.
    ASSERT_TRUE(w.FramesUntil([] { return PendingCountdown() == 0; }));
    w.Frame();
    EXPECT_FALSE(StartBoxShown());

    w.Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.Drain());
    EXPECT_FALSE(StartBoxShown());
    SetTimeSourceForTests(nullptr);
}

} // namespace
