// The frame's boxes stay whole over any screen, not only over a match: its club and player
// pop-ups, a help bubble, the wait box and both chat boxes, opened over home and squad while
// the news flash runs a new item, the clock moves on and chat lines arrive behind them.
#include "screens/frame/news_flash.h"
#include "screens/match/match_covers.h"
#include "screens/match/match_day_fixture.h"
#include "support/cover_pixels.h"

#include <string>
#include <vector>

namespace {

using coverpixels::FirstDifference;
using coverpixels::Rect;
using coverpixels::RectOf;

// A help bubble opens above and left of the pointer: put there, it lies over the clock or over
// the news strip.
Cover HelpBubbleAt(const char* what, int x, int y, AppHarness& app)
{
    const char* text = "Select a screen in the game and move to it";
    return {what,
            [x, y, text, &app] {
                app.MouseMove(x, y);
                SendEvent("OpenHelp", text);
            },
            "Help", [text] { SendEvent("CloseHelp", text); }};
}

// The frame's own covers from the match's list, the wait box, and the bubble where the frame
// ticks.
std::vector<Cover> FrameCovers(AppHarness& app)
{
    std::vector<Cover> covers;
    for (const Cover& c : Covers())
        if (std::string(c.box) != "TacticsBox" && std::string(c.box) != "SubsPopUpBox") covers.push_back(c);
    covers.push_back({"wait box", [] { SendEvent("OpenWait", "look"); }, "Wait", [] { SendEvent("CloseWait", "look"); },
                      "ConFootball"});
    covers.push_back(HelpBubbleAt("help bubble over the clock", 530, 80, app));
    covers.push_back(HelpBubbleAt("help bubble over the news", 400, 599, app));
    return covers;
}

struct FrameCover : ::testing::TestWithParam<const char*> {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        // The club pop-up asks for a stadium that this world never sends.
        SetWaitLimitForTests(300);
        SwitchScreen(GetParam(), "", "");
        ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == GetParam(); }));
        ASSERT_TRUE(w.world.WaitForReplies());
        news = dynamic_cast<CNewsFlash*>(FindObject("NewsFlash"));
        ASSERT_NE(news, nullptr);
    }

    MatchDayWorld w {"Retail"};
    CNewsFlash* news = nullptr;
};

TEST_P(FrameCover, NothingBehindItShowsThrough)
{
    int round = 0;
    for (const Cover& c : FrameCovers(w.world.App())) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(w.world.WaitForReplies());
        CScreenObject* box = Current(c.box);
        ASSERT_TRUE(box != nullptr && box->IsVisible());
        const Rect r = RectOf(box);
        const Rect caret = c.caretField != nullptr ? RectOf(Current(c.caretField)) : Rect{};
        w.Frame();
        const std::vector<uint32_t> before = coverpixels::CoverSnapshot(r, caret);
        ASSERT_FALSE(before.empty());
        CScreenObject* clock = FindObject("TheTimeIs");
        ASSERT_NE(clock, nullptr);
        const std::string clockBefore = *clock->GetText();
        const auto under = [&r](const CScreenObject* o) {
            return o->GetX() < r.x + r.w && o->GetX() + o->GetWidth() > r.x && o->GetY() < r.y + r.h &&
                   o->GetY() + o->GetHeight() > r.y;
        };
        if (std::string(c.what).find("clock") != std::string::npos) {
            EXPECT_TRUE(under(clock)) << "not over the clock";
        }
        if (std::string(c.what).find("news") != std::string::npos) {
            EXPECT_TRUE(under(news)) << "not over the news";
        }

        // A news item runs across the strip, the clock jumps and, unless a chat box is the
        // cover (whose own lines are its life), someone speaks.
        const std::string item = "Transfer news " + std::to_string(++round) + ": the window closes at noon";
        w.world.Server().Push("NEWSFLASH|TYPE=TEXT|MSG=" + item);
        w.world.Server().Push("TIME|TIME=" + std::to_string(1031061900 + round * 3600));
        const bool chat = std::string(c.box) == "MinBox" || std::string(c.box) == "MaxBox";
        if (!chat) w.world.Server().Push("SAY|FROM=34|MSG=Anyone selling a keeper?");
        int frames = 0;
        std::string firstChange;
        const bool ran = w.FramesUntil([&] {
            ++frames;
            if (firstChange.empty()) {
                const std::string at = FirstDifference(r, before, coverpixels::CoverSnapshot(r, caret));
                if (!at.empty()) firstChange = "frame " + std::to_string(frames) + " at " + at;
            }
            // Until the new item has crossed half the strip.
            return news->GetTickerText() == item && news->GetTextPosition() < 400 && *clock->GetText() != clockBefore;
        }, 5000);
        EXPECT_TRUE(ran) << "the news item did not run or the clock did not move";
        EXPECT_EQ(firstChange, "") << c.what << " changed while the frame ticked behind it";
        c.close();
        w.Frame();
        EXPECT_FALSE(box->IsVisible()) << c.what << " did not close";
    }
}

INSTANTIATE_TEST_SUITE_P(OverScreens, FrameCover, ::testing::Values("HomeScr", "SquadScr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
