// The pre-match animation: its phases on the countdown's clock, the clips, the line-ups and
// the way on to the match-day screen.
#include "head_to_head_fixture.h"
#include "data/match_day.h"
#include "platform/sound.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/match/prematch_anim_screen.h"
#include "ui/video_object.h"

#include <ostream>

namespace {

// Looks up a child of PrematchAnimScr by name; the result is null when no child has that name.
CScreenObject* Part(const std::string& name)
{
    return FindObject("PrematchAnimScr")->FindChild(name);
}

std::string Caption(const std::string& name)
{
    CScreenObject* object = Part(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

struct Prematch {
    // The model name goes to the match-day world, and the opponent id goes into the scripted
    // NEXTMATCH reply.
    explicit Prematch(const std::string& model = "Dld", const std::string& opponent = "20") : w(model)
    {
        // Time starts with no offset and is read from TestClock, so RunTo can move it forward by
        // raising g_ClockOffset; the destructor removes the clock again.
        g_ClockOffset = 0;
        SetTimeSourceForTests(&TestClock);
        FindObject("CommonScr")->SetWidth(0);
        testnet::TestScript extra;
        // With TIME=90000, the alert time checked later is 90000 - 10800 = 79200.
        extra.Respond(testnet::Exact("GETNEXTMATCH"),
                      {"NEXTMATCH|TEAM=" + opponent + "|SUBMITTED=0|VENUE=H|TIME=90000|DIVISION=DP|ROUND=5"});
        EXPECT_TRUE(w.world.LogIn(extra));
        screen = dynamic_cast<CPrematchAnimScreen*>(FindObject("PrematchAnimScr"));
        CUserData* store = GetUserData();
        {
            CRecordLock hold(store->Next);
            // The old next-match rows are dropped so that the rows seen later come from this test.
            store->Next.Rows.clear();
        }
        // The store outlives each test's application.
        CRecordLock hold(store->MatchDay);
        store->MatchDay.InProgress = store->MatchDay.Countdown = store->MatchDay.PrematchFlag = 0;
        store->MatchDay.Events.clear();
    }

    // Announces the match with that many seconds to kick-off and shows the animation, with the
    // next-match record in.
    void Start(int seconds)
    {
        // DELAY gives the seconds left to kick-off, which RunTo reads back as g_MatchDelaySeconds.
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=" + std::to_string(seconds));
        {
            CMatchDayData& match = GetUserData()->MatchDay;
            CRecordLock hold(match);
            // The flag is raised under the lock before the switch; the tests later see it cleared
            // on the normal way out and still set when MATCHSTART leaves early.
            match.PrematchFlag = 1;
        }
        SwitchScreen("PrematchAnimScr", "", "");
        // One step lets the screen start before the next-match record is required.
        w.world.App().Step();
        ASSERT_TRUE(NextMatchStored());
    }

    // Frames until the clock shows that many seconds left.
    void RunTo(int left)
    {
        // Seconds left are the delay minus the whole seconds elapsed since the start. For example,
        // with DELAY=55 and 10400 ms elapsed, now is 55 - 10 = 45, and RunTo(30) adds 15000 ms to
        // the offset.
        const int now = g_MatchDelaySeconds - static_cast<int>((TestClock() - g_MatchDelayStart) / 1000u);
        // Time only moves forward: when as few as `left` seconds remain already, nothing is added
        // and only one frame runs.
        if (now > left) g_ClockOffset += static_cast<uint32_t>(now - left) * 1000u;
        w.Frame(0);
    }

    // Dereferences Part without a null check, so the name must exist on the screen.
    bool Visible(const char* name) { return Part(name)->IsVisible(); }
    std::string Current() { return GetCurrentScreenName(); }
    unsigned char PrematchFlag()
    {
        // The flag is read under the record's lock, like every other access to MatchDay here.
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return match.PrematchFlag;
    }

    ~Prematch() { SetTimeSourceForTests(nullptr); }

    MatchDayWorld w;
    CPrematchAnimScreen* screen = nullptr;
};

TEST(PrematchAnim, PhasesRunOnTheClockWithoutMovies)
{
    Prematch p;
    // A "0" in the line-up takes no caption; the 17th player has none left.
    p.w.world.Server().Push(TeamWithStatus("101 0 " + gameworld::OwnSquad().substr(4), ""));
    // The check waits until the stored PLAYERS field begins with the changed list, before the
    // animation reads it.
    ASSERT_TRUE(WaitUntil([&] { return p.w.OwnField(&CTeamData::PLAYERS).rfind("101 0 102", 0) == 0; }));
    p.Start(55);
    // Fifty-five seconds left starts at phase 2, and each of the next two frames moves on one
    // phase.
    EXPECT_EQ(p.screen->GetPhase(), 2);
    EXPECT_FALSE(p.Visible("Start"));
    p.w.Frame();
    EXPECT_EQ(p.screen->GetPhase(), 3);
    EXPECT_TRUE(p.Visible("Middle"));
    p.w.Frame();
    ASSERT_EQ(p.screen->GetPhase(), 4);
    EXPECT_EQ(Caption("Team"), "Tarnwick Rovers");
    EXPECT_EQ(Caption("PMPlyr0"), "First101 Surname101");
    EXPECT_EQ(Caption("PMPos0"), "GK");
    // The "0" takes no row, so row 1 already shows player 102.
    EXPECT_EQ(Caption("PMPlyr1"), "First102 Surname102");
    EXPECT_EQ(Caption("PMPos1"), "LWB");
    // From the twelfth on, the player's own first position.
    EXPECT_EQ(Caption("PMPlyr12"), "First113 Surname113");
    EXPECT_EQ(Caption("PMPos12"), "RB");
    EXPECT_EQ(Caption("PMPlyr15"), "First116 Surname116");
    EXPECT_EQ(g_TeamSubmitted, "0");
    EXPECT_EQ(g_NextMatchAlertTime, 90000 - 10800);

    // Phase 5 begins at 30 seconds left and not at 31, and it blanks the captions to " ".
    p.RunTo(31);
    EXPECT_EQ(p.screen->GetPhase(), 4);
    p.RunTo(30);
    EXPECT_EQ(p.screen->GetPhase(), 5);
    EXPECT_EQ(Caption("PMPlyr0"), " ");
    p.w.Frame();
    ASSERT_EQ(p.screen->GetPhase(), 6);
    // The away line-up fills over several frames, so up to 200 are allowed.
    ASSERT_TRUE(p.w.FramesUntil([] { return Caption("Team") == "Hollin Bridge United"; }, 200));
    EXPECT_EQ(Caption("PMPlyr0"), "Sam Away201");
    EXPECT_EQ(Caption("PMPos9"), "ST");
    EXPECT_TRUE(p.w.FramesUntil([] { return Caption("PMPos15") == "SW"; }, 50)) << "216 plays SW";
    p.RunTo(15);
    EXPECT_EQ(p.screen->GetPhase(), 6) << "the end panel comes below 15 seconds";
    // The end panel comes at 14 seconds left; two more frames reach MatchDayScr, and the flag is
    // cleared again.
    p.RunTo(14);
    EXPECT_EQ(p.screen->GetPhase(), 7);
    EXPECT_TRUE(p.Visible("End"));
    EXPECT_FALSE(p.Visible("Middle"));
    p.w.Frame();
    EXPECT_EQ(p.screen->GetPhase(), 8);
    p.w.Frame();
    EXPECT_EQ(p.Current(), "MatchDayScr");
    EXPECT_EQ(p.PrematchFlag(), 0);
}

struct LateStart {
    // name labels the case; left is the seconds to kick-off given to Start; phase and screen are
    // what must be shown right after.
    const char* name;
    int left, phase;
    const char* screen;
};

// Both the test's name and its parameter's printed form, which CTest puts into its own test
// names, stay the same from build to build.
inline std::ostream& operator<<(std::ostream& out, const LateStart& c)
{
    // Only the name is printed, so each instance keeps a stable label.
    return out << c.name;
}

class PrematchLateStart : public ::testing::TestWithParam<LateStart> {};

TEST_P(PrematchLateStart, SkipsWhatIsPast)
{
    const LateStart c = GetParam();
    Prematch p;
    // Starting late skips the phases already past, and the Middle panel is never left visible.
    p.Start(c.left);
    EXPECT_EQ(p.screen->GetPhase(), c.phase);
    EXPECT_EQ(p.Current(), c.screen);
    EXPECT_FALSE(p.Visible("Middle"));
}

// 55, 40 and 25 seconds land in phases 2, 4 and 6. At 10 seconds, and past kick-off at -5, the
// screen goes to phase 9 and straight on to MatchDayScr; the last argument names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(Seconds, PrematchLateStart,
                         ::testing::Values(LateStart {"Left55", 55, 2, "PrematchAnimScr"},
                                           LateStart {"Left40", 40, 4, "PrematchAnimScr"},
                                           LateStart {"Left25", 25, 6, "PrematchAnimScr"},
                                           LateStart {"Left10", 10, 9, "MatchDayScr"},
                                           LateStart {"PastKickOff", -5, 9, "MatchDayScr"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrematchAnim, WithoutACountdownGoesBackToHeadToHead)
{
    Prematch p;
    // Head to head asks for the next match, which this world never answers.
    SetWaitLimitForTests(300);
    // Without Start no countdown is set, so the screen goes back to head to head.
    SwitchScreen("PrematchAnimScr", "", "");
    ASSERT_TRUE(p.w.world.StepUntil([&] { return p.Current() == "HeadToHeadScr"; }));
}

TEST(PrematchAnim, ServerNumbersAtTheIntLimits)
{
    Prematch p;
    p.Start(55);
    CNextData& next = GetUserData()->Next;
    // Each case clears the rows, sets the server time and pushes a kick-off time, then one frame
    // recomputes the alert.
    for (const KickOffAtLimit& c : kKickOffsAtIntLimits) {
        SCOPED_TRACE(std::to_string(c.serverTime) + " " + c.kickOff);
        {
            CRecordLock hold(next);
            next.Rows.clear();
        }
        g_ServerTime = c.serverTime;
        p.w.world.Server().Push(std::string("NEXTMATCH|TEAM=20|SUBMITTED=0|VENUE=H|DIVISION=DP|TIME=") + c.kickOff);
        ASSERT_TRUE(NextMatchStored());
        p.w.Frame(0);
        EXPECT_EQ(g_NextMatchAlertTime, c.alert);
    }
    // None of these limit values moves the screen away.
    EXPECT_EQ(p.Current(), "PrematchAnimScr");

    // A countdown announced from the most negative delay has long passed once a second has.
    p.w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=-2147483648");
    p.w.Frame(2000);
    EXPECT_TRUE(p.w.FramesUntil([&] { return p.Current() == "MatchDayScr"; }, 50));
}

TEST(PrematchAnim, TheMatchStartingLeavesAtOnce)
{
    Prematch p("Retail");
    p.Start(55);
    ASSERT_TRUE(p.w.FramesUntil([&] { return p.screen->GetPhase() == 4; }));
    // The crowd check needs sound channels; without any, the test is skipped after the animation
    // has reached phase 4.
    if (GetChannelCount() == 0) GTEST_SKIP() << "no sound device";
    // The loaded chunk is compared by pointer with each channel's buffer to tell whether the crowd
    // plays.
    Mix_Chunk* crowd = LoadSound("sounds\\BG.wav", false)->m_Chunk;
    const auto playing = [&] {
        for (const CSoundChannel& channel : g_Channels)
            if (channel.m_Buffer != nullptr && channel.m_Buffer == crowd) return true;
        return false;
    };
    EXPECT_TRUE(playing()) << "the crowd plays";
    // MATCHSTART leaves at once, and unlike the normal way out the flag stays at 1.
    p.w.Push("MATCHSTART|TIME=0");
    p.w.Frame();
    EXPECT_EQ(p.Current(), "MatchDayScr");
    EXPECT_EQ(p.PrematchFlag(), 1);
    EXPECT_FALSE(playing()) << "the crowd stopped";
}

TEST(PrematchAnim, TheCrowdStopsWhenTheCountdownIsCalledOff)
{
    Prematch p("Retail");
    if (GetChannelCount() == 0) GTEST_SKIP() << "no sound device";
    // Head to head asks for the next match, which this world never answers.
    SetWaitLimitForTests(300);
    Mix_Chunk* crowd = LoadSound("sounds\\BG.wav", false)->m_Chunk;
    // Counts the channels playing the crowd, so a second copy left over from the first visit would
    // show as 2.
    const auto crowds = [&] {
        int n = 0;
        for (const CSoundChannel& channel : g_Channels)
            if (channel.m_Buffer != nullptr && channel.m_Buffer == crowd) ++n;
        return n;
    };
    // Twice: a second visit must not leave the first visit's crowd behind.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        p.Start(55);
        ASSERT_TRUE(p.w.FramesUntil([&] { return p.screen->GetPhase() == 4; }));
        EXPECT_EQ(crowds(), 1) << "the crowd plays";
        // The match is stopped before kick-off: no countdown.
        p.w.world.Server().Push("MATCHSTOP|TIME=0");
        // The MATCHSTOP push arrives on its own, so the test waits for the cleared countdown
        // before running a frame.
        ASSERT_TRUE(WaitUntil([] {
            CMatchDayData& match = GetUserData()->MatchDay;
            CRecordLock hold(match);
            return match.Countdown == 0;
        }));
        p.w.Frame();
        ASSERT_EQ(p.Current(), "HeadToHeadScr");
        EXPECT_EQ(crowds(), 0) << "the crowd stopped";
    }
    // Sets the wait limit back to 30000 after the loop.
    SetWaitLimitForTests(30000);
}

TEST(PrematchAnim, ClipsFollowEachOtherToKickOff)
{
    // The opponent id "0" gives an away line-up with nothing to fill.
    Prematch p("Retail", "0");
    p.Start(55);
    auto* first = dynamic_cast<CVideoObject*>(Part("Team1vid"));
    ASSERT_NE(first, nullptr);
    // The first clip is open at the start and closed once phase 4 shows the home line-up.
    EXPECT_TRUE(first->IsOpen());
    ASSERT_TRUE(p.w.FramesUntil([&] { return p.screen->GetPhase() == 4; }));
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(Caption("Team"), "Tarnwick Rovers");
    p.RunTo(30);
    // The second team's clip opens at 30 seconds left.
    EXPECT_TRUE(dynamic_cast<CVideoObject*>(Part("Team2vid"))->IsOpen());
    ASSERT_TRUE(p.w.FramesUntil([&] { return p.screen->GetPhase() == 6; }));
    for (int n = 0; n < 5; ++n) p.w.Frame();
    EXPECT_EQ(Caption("PMPlyr0"), " ") << "an opponent of \"0\" fills nothing";
    p.RunTo(14);
    p.w.Frame();
    // One frame after 14 seconds left, the end clip is open while the screen still stays.
    EXPECT_TRUE(dynamic_cast<CVideoObject*>(Part("Endvid"))->IsOpen());
    EXPECT_EQ(p.Current(), "PrematchAnimScr");
    // The way out comes after the end clip; the flag is then cleared, as on the clip-free path.
    ASSERT_TRUE(p.w.FramesUntil([&] { return p.Current() == "MatchDayScr"; }));
    EXPECT_EQ(p.PrematchFlag(), 0);
}

} // namespace
