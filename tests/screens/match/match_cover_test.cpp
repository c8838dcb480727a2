// What lies over a live match stays as it was drawn: every pop-up, box and bubble is drawn
// after what it covers, so the commentary, the clock, the score, the balance and the clips
// that change behind it never show through.
#include "match_covers.h"
#include "match_day_fixture.h"
#include "screens/match/half_time_screen.h"
#include "support/cover_pixels.h"

#include <cctype>
#include <vector>

namespace {

using coverpixels::FirstDifference;
using coverpixels::Rect;
using coverpixels::RectOf;

struct MatchCover : ::testing::Test {
    void SetUp() override
    {
        testnet::TestScript extra;
        extra.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                      {"MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=1|SCORE2=0|BALANCE=55 10 35|PLAYERS1=101 102|"
                       "PLAYERS2=201 202"});
        ASSERT_TRUE(w.Enter(extra));
        // The club pop-up asks for a stadium that this world never sends.
        SetWaitLimitForTests(300);
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        w.Push("MATCHSTART|TIME=0");
        ASSERT_TRUE(Settle());
    }

    // Frames until the queue is drained, the ticker has shown all and no clip holds the match.
    bool Settle(const std::function<void()>& eachFrame = [] {})
    {
        return w.FramesUntil([&] {
            eachFrame();
            CMatchDayData& match = GetUserData()->MatchDay;
            CRecordLock hold(match);
            return match.Events.empty() && w.screen->IsTickerIdle() && !g_MatchMoviePlaying;
        }, 20000);
    }

    // Opens the cover and waits until it holds still: what it asks the server for has come.
    Rect Open(const Cover& c)
    {
        c.open();
        EXPECT_TRUE(w.world.WaitForReplies());
        CScreenObject* box = Current(c.box);
        EXPECT_TRUE(box != nullptr && box->IsVisible()) << c.what;
        CScreenObject* wait = FindObject("Wait");
        EXPECT_TRUE(w.FramesUntil([wait] { return wait == nullptr || !wait->IsVisible(); }, 500));
        w.Frame();
        return RectOf(box);
    }

    // The cover's pixels, less the field whose caret blinks (that is the cover's own life).
    static std::vector<uint32_t> Snapshot(const Cover& c, const Rect& r)
    {
        return coverpixels::CoverSnapshot(r, c.caretField != nullptr ? RectOf(Current(c.caretField)) : Rect{});
    }

    // Checks every frame while the given lines play out behind the cover.
    void PlayBehind(const Cover& c, const Rect& r, const std::vector<std::string>& lines)
    {
        const auto snapshot = [&] { return Snapshot(c, r); };
        const std::vector<uint32_t> before = snapshot();
        ASSERT_FALSE(before.empty());
        for (const std::string& line : lines) w.Push(line);
        int frames = 0;
        std::string firstChange;
        ASSERT_TRUE(Settle([&] {
            ++frames;
            if (firstChange.empty()) {
                const std::string at = FirstDifference(r, before, snapshot());
                if (!at.empty()) firstChange = "frame " + std::to_string(frames) + " at " + at;
            }
        }));
        EXPECT_EQ(firstChange, "") << c.what << " changed while play went on behind it";
        EXPECT_GT(frames, 50) << "the lines played out behind " << c.what;
    }

    MatchDayWorld w {"Retail"};
};

// One cover a test, so that each plays its own match and a loaded machine runs them side by side.
struct MatchDayCover : MatchCover, ::testing::WithParamInterface<int> {};

TEST_P(MatchDayCover, NothingBehindItShowsThroughOnTheMatchDayScreen)
{
    const Cover c = Covers()[size_t(GetParam())];
    const Rect r = Open(c);
    PlayBehind(c, r, Play(GetParam()));
    c.close();
    w.Frame();
    ASSERT_FALSE(Current(c.box) != nullptr && Current(c.box)->IsVisible()) << c.what << " did not close";
}

INSTANTIATE_TEST_SUITE_P(EachCover, MatchDayCover, ::testing::Range(0, int(Covers().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (char ch : std::string(Covers()[size_t(info.param)].what))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST_F(MatchCover, NothingBehindACoverShowsThroughAtHalfTime)
{
    // The half-time screen waits for its statistics inside the pass that switches to it; that
    // pass has the whole bound, which the short one of this fixture may not leave it.
    SetWaitLimitForTests(30000);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=1 2 3");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }, 20000));
    SetWaitLimitForTests(300);
    EXPECT_EQ(*Current("TheScore")->GetText(), "1 : 0") << "the statistics filled the screen";
    for (const Cover& c : Covers()) {
        SCOPED_TRACE(c.what);
        const Rect r = Open(c);
        const std::vector<uint32_t> before = Snapshot(c, r);
        // The statistics come again (the screen fills them on the match's ID) while the clock
        // and the news flash tick on.
        SendEvent("MATCHID", "77");
        w.Frame();
        EXPECT_EQ(FirstDifference(r, before, Snapshot(c, r)), "") << c.what << " changed behind the statistics";
        c.close();
        w.Frame();
    }
}

// Chat lines are laid out in whichever box is open; the box that is closed keeps its new lines
// where they were made until it opens. None of them may ever show over the frame's header.
TEST_F(MatchCover, ChatLinesNeverShowOverTheHeader)
{
    CScreenObject* header = FindObject("TeamHead");
    ASSERT_NE(header, nullptr);
    const Rect r = RectOf(header);
    w.Frame();
    const std::vector<uint32_t> before = coverpixels::Pixels(r);
    ASSERT_FALSE(before.empty());
    std::string firstChange;
    const auto look = [&](const char* when) {
        if (firstChange.empty() && !FirstDifference(r, before, coverpixels::Pixels(r)).empty())
            firstChange = std::string(when) + " at " + FirstDifference(r, before, coverpixels::Pixels(r));
    };
    int said = 0;
    const auto say = [&](const char* when) {
        CScreenObject* small = FindObject("MnChatLB");
        const int lines = small->GetChildCount();
        w.world.Server().Push("SAY|FROM=34|MSG=Line " + std::to_string(++said) + " of the chat, long enough to wrap "
                              "onto a second line of the small box");
        EXPECT_TRUE(w.FramesUntil([&] {
            look(when);
            return small->GetChildCount() > lines;
        }, 2000)) << when;
        w.Frame();
        look(when);
    };

    say("closed, before play");
    w.Push(Play(0)[0]);
    ASSERT_TRUE(Settle([&] { look("play"); }));
    SendEvent("ComChat", "On");
    say("small box open");
    for (const std::string& line : Play(1)) w.Push(line);
    say("small box open during play");
    ASSERT_TRUE(Settle([&] { look("play behind the small box"); }));
    SendEvent("MnMaxBut", "LUp");
    say("large box open");
    SendEvent("MxMinBut", "LUp");
    say("back to the small box");
    SendEvent("ComChat", "Off");
    say("closed again");
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    say("on home");
    SendEvent("ComChat", "On");
    SendEvent("MnMaxBut", "LUp");
    say("large box on home");
    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    say("back on match day");
    ASSERT_TRUE(Settle([&] { look("settling"); }));
    EXPECT_EQ(firstChange, "") << "the header changed";
}

} // namespace
