// The event clips (goals, cards, substitutions, injuries, the referee's whistle) lie over the
// commentary box. While one plays, a backdrop fills the whole box, so no commentary line shows
// cut beside the clip; when the last clip ends the commentary reads again.
#include "match_day_fixture.h"
#include "platform/movie.h"
#include "support/cover_pixels.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// Commentary is light text on a dark box; the backdrop and the clips' borders are dark or gold.
int LightPixels(const coverpixels::Rect& box, const coverpixels::Rect& leaveOut = {})
{
    const std::vector<uint32_t> pixels = coverpixels::Pixels(box);
    int light = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = box.x + int(i) % box.w, y = box.y + int(i) / box.w;
        if (x >= leaveOut.x && x < leaveOut.x + leaveOut.w && y >= leaveOut.y && y < leaveOut.y + leaveOut.h) continue;
        const uint32_t p = pixels[i];
        if (((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0) ++light;
    }
    return light;
}

struct ClipCase {
    const char* name;
    const char* line;
};

inline std::ostream& operator<<(std::ostream& out, const ClipCase& c)
{
    return out << c.name;
}

const ClipCase kClips[] = {
    {"Goal", "MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=1830|MSG=GOAL! Darien heads in from a corner.|"
             "BALANCE=55 25 20"},
    {"YellowCard", "MATCHCARD|TYPE=Y|TEAM=20|PLAYER=205|TIME=1900|MSG=A late tackle and a booking|BALANCE=40 20 40"},
    {"RedCard", "MATCHCARD|TYPE=R|TEAM=20|PLAYER=205|TIME=1900|MSG=A second booking, and he is off|BALANCE=40 20 40"},
    {"Substitution", "MATCHSUBSTITUTE|TEAM=20|ADD=212|REMOVE=209|TIME=1900|MSG=A change for the visitors|"
                     "BALANCE=40 20 40"},
};

struct CommentaryBoxFull : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        // Long lines, so that a clip in the box's middle would cut some of them.
        for (int minute = 1; minute <= 12; ++minute)
            w.Push("MATCHEVENT|TIME=" + std::to_string(minute * 120) +
                   "|MSG=A long ball forward from the back, and the full back heads it clear again|BALANCE=40 20 40");
        ASSERT_TRUE(w.Drain());
    }
    MatchDayWorld w {"Retail"};
};

struct EventClip : CommentaryBoxFull, ::testing::WithParamInterface<ClipCase> {};
using EventClips = CommentaryBoxFull;

TEST_P(EventClip, PlaysOverABackdropThatFillsTheCommentaryBox)
{
    const coverpixels::Rect box = coverpixels::RectOf(Widget("MtchEvntsLB"));
    ASSERT_GT(box.w, 0);
    ASSERT_GT(LightPixels(box), 500) << "the commentary fills the box before the clip";

    w.Push(GetParam().line);
    ASSERT_TRUE(w.FramesUntil([] { return OpenEventClip() != nullptr; }, 500)) << "no clip started";
    CScreenObject* clip = OpenEventClip();
    const coverpixels::Rect area = coverpixels::RectOf(clip);
    // The clip sits inside the box, and the backdrop covers all of the box.
    EXPECT_GE(area.x, box.x);
    EXPECT_GE(area.y, box.y);
    EXPECT_LE(area.x + area.w, box.x + box.w);
    EXPECT_LE(area.y + area.h, box.y + box.h);
    CScreenObject* backdrop = Widget("ClipBackdrop");
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(backdrop->IsVisible());
    EXPECT_LE(backdrop->GetX(), box.x);
    EXPECT_LE(backdrop->GetY(), box.y);
    EXPECT_GE(backdrop->GetX() + backdrop->GetWidth(), box.x + box.w);
    EXPECT_GE(backdrop->GetY() + backdrop->GetHeight(), box.y + box.h);
    // The clip draws over the backdrop, and frame by frame while it plays not one pixel of
    // commentary shows beside it.
    const std::vector<uint32_t> bare = coverpixels::Pixels(area);
    ASSERT_TRUE(w.FramesUntil([&] { return coverpixels::Pixels(area) != bare; }, 200)) << "the clip drew nothing";
    for (int frame = 0; frame < 20 && OpenEventClip() == clip; ++frame) {
        EXPECT_EQ(LightPixels(box, area), 0) << "commentary beside the clip on frame " << frame;
        w.Frame();
    }

    ASSERT_TRUE(w.FramesUntil([] { return OpenEventClip() == nullptr && !g_MatchMoviePlaying; }, 2000));
    w.Frame();
    EXPECT_FALSE(Widget("ClipBackdrop")->IsVisible());
    ASSERT_TRUE(w.Drain());
    EXPECT_GT(LightPixels(box), 500) << "the commentary reads again after the clip";
}

INSTANTIATE_TEST_SUITE_P(Events, EventClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

// A goal holds the queue until a movie ends, and the ball's loop ends too: an event behind the
// goal plays its clip while the goal's still runs. The first clip to end must not take the
// backdrop with it.
TEST_F(EventClips, TheBackdropStaysUntilTheLastOfTwoOverlappingClipsHasEnded)
{
    const coverpixels::Rect box = coverpixels::RectOf(Widget("MtchEvntsLB"));
    ASSERT_GT(box.w, 0);
    auto* ball = dynamic_cast<CVideoObject*>(Widget("Ball"));
    auto* card = dynamic_cast<CVideoObject*>(Widget("Ref2"));
    CScreenObject* backdrop = Widget("ClipBackdrop");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(ball->IsOpen());

    // The goal starts with the ball in the third quarter of its loop, so the ball's end lets
    // the card through well before the goal's clip, which lasts a whole loop, has ended.
    const int loop = GetVideoFrameCount(ball->GetMovie());
    ASSERT_GT(loop, 8);
    ASSERT_TRUE(w.FramesUntil([&] {
        const int at = GetVideoFrameNumber(ball->GetMovie());
        return at >= loop / 2 && at <= loop * 3 / 4;
    }, 1000)) << "the ball's loop never reached its third quarter";
    w.Push(kClips[0].line); // the goal
    w.Push(kClips[1].line); // the yellow card behind it

    ASSERT_TRUE(w.FramesUntil([] { return OpenEventClips().size() == 2; }, 500))
        << "the card never played during the goal";
    const std::vector<CVideoObject*> both = OpenEventClips();
    ASSERT_EQ(std::count(both.begin(), both.end(), card), 1) << "the card is not one of the two";
    CVideoObject* goal = both[0] == card ? both[1] : both[0];
    EXPECT_EQ(goal->GetName().rfind("Goal", 0), 0u) << goal->GetName();
    EXPECT_TRUE(backdrop->IsVisible());

    ASSERT_TRUE(w.FramesUntil([&] { return !goal->IsOpen(); }, 500)) << "the goal clip never ended";
    ASSERT_TRUE(card->IsOpen()) << "the card, started later, ended first";
    const coverpixels::Rect area = coverpixels::RectOf(card);
    for (int frame = 0; frame < 20 && card->IsOpen(); ++frame) {
        EXPECT_TRUE(backdrop->IsVisible()) << "frame " << frame << " after the goal clip";
        EXPECT_EQ(LightPixels(box, area), 0) << "commentary beside the card on frame " << frame;
        w.Frame();
    }

    ASSERT_TRUE(w.FramesUntil([] { return OpenEventClips().empty(); }, 500)) << "the card never ended";
    EXPECT_FALSE(backdrop->IsVisible()) << "the backdrop outlived both clips";
    ASSERT_TRUE(w.Drain());
    EXPECT_GT(LightPixels(box), 500) << "the commentary reads again after both clips";
}

} // namespace
