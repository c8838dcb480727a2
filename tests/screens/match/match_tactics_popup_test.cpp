// The in-match tactics pop-up on both live-match screens: every part of it covers what lies
// behind, and its shirts are its own, apart from the frame's club pop-up's.
#include "match_day_fixture.h"
#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/surface.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kTacticsHome = "TacticsHomeShirt";
constexpr const char* kTacticsAway = "TacticsAwayShirt";
constexpr const char* kOwnHome = "shirts\\EN\\Tarnwick Rovers_Home";
constexpr const char* kOwnAway = "shirts\\EN\\Tarnwick Rovers_Away";
constexpr const char* kOtherHome = "shirts\\EN\\Hollin Bridge United_home";
constexpr const char* kOtherAway = "shirts\\EN\\Hollin Bridge United_away";
// The club pop-up names the own club's home shirt so.
constexpr const char* kOwnClubPopUpHome = "shirts\\EN\\Tarnwick Rovers_home";

testnet::TestScript HalfTimeStats()
{
    testnet::TestScript script;
    script.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                   {"MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=1|SCORE2=0|BALANCE=55|PLAYERS1=101|PLAYERS2=201"});
    return script;
}

// The pop-up on the screen named by the parameter, in a running match of club 10 against 20.
struct TacticsPopUp : ::testing::TestWithParam<const char*> {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter(HalfTimeStats()));
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        ASSERT_TRUE(w.Drain());
        if (Screen() != "MatchDayScr") {
            SwitchScreen(Screen(), "MATCHID", "77");
            ASSERT_TRUE(w.world.StepUntil([this] { return GetCurrentScreenName() == Screen(); }));
        }
        // The club pop-up asks for a manager and a stadium that this world never sends.
        SetWaitLimitForTests(300);
    }

    std::string Screen() const { return GetParam(); }
    CScreenObject* Own(const std::string& name) const { return FindObject(Screen())->FindChild(name); }
    static std::string Picture(CScreenObject* object)
    {
        auto* picture = dynamic_cast<CStaticGraphic*>(object);
        return picture != nullptr ? picture->GetGraphicName() : "<none>";
    }
    static CScreenObject* ClubPopUp() { return FindObject("ViewClubScr"); }

    void OpenTactics()
    {
        SendEvent("TacticsBut", "LUp");
        w.Frame();
        ASSERT_TRUE(Own("TacticsPopUp")->IsVisible());
    }

    // A right-click on the centre of a widget, as a user asks for a club.
    void RightClickOn(CScreenObject* widget)
    {
        w.world.App().RightClick(widget->GetX() + widget->GetWidth() / 2, widget->GetY() + widget->GetHeight() / 2);
        w.Frame();
    }

    // The screen's own widget that names club 20.
    CScreenObject* OtherClubsWidget() const
    {
        CScreenObject* screen = FindObject(Screen());
        for (int i = 0; i < screen->GetChildCount(); ++i) {
            CScreenObject* child = screen->GetChild(i);
            if (child->GetCommandId() == "TEAM=20" && child->IsVisible()) return child;
        }
        return nullptr;
    }

    MatchDayWorld w;
};

// Each part drawn over two backs: a pixel that differs lets the back through. The panel would
// hide that here, but not if the panel moves. A part that lies whole on an earlier part (the
// formation's players on the pitch) is drawn over that part, and the two together must cover.
// Rounded corners of up to kCorner pixels are the shape of a picture, not a see-through part.
TEST_P(TacticsPopUp, EveryPartCoversWhatLiesBehindIt)
{
    constexpr int kCorner = 6;
    OpenTactics();
    if (HasFatalFailure()) return;
    CScreenObject* popUp = Own("TacticsPopUp");
    ASSERT_NE(popUp, nullptr);
    int checked = 0;
    for (int i = 0; i < popUp->GetChildCount(); ++i) {
        CScreenObject* part = popUp->GetChild(i);
        if (part->GetName() == "TacticsBox") continue;
        const int x0 = part->GetX(), y0 = part->GetY(), width = part->GetWidth(), height = part->GetHeight();
        ASSERT_GT(width, 2 * kCorner) << part->GetName();
        ASSERT_GT(height, 2 * kCorner) << part->GetName();
        std::vector<CColour> drawn[2];
        const CColour backs[2] = {CColour(0xFFFF00FFu), CColour(0xFF00FF00u)};
        std::vector<CScreenObject*> under;
        for (int j = 0; j < i; ++j) {
            CScreenObject* earlier = popUp->GetChild(j);
            if (earlier->GetName() != "TacticsBox" && earlier->GetX() <= x0 && earlier->GetY() <= y0 &&
                x0 + width <= earlier->GetX() + earlier->GetWidth() && y0 + height <= earlier->GetY() + earlier->GetHeight())
                under.push_back(earlier);
        }
        for (int b = 0; b < 2; ++b) {
            SetClipRect(0, 0, 800, 600);
            g_BackBuffer->FillRect(0, 0, 800, 600, backs[b]);
            for (CScreenObject* below : under) below->Draw();
            part->Draw();
            for (int y = y0; y < y0 + height; ++y)
                for (int x = x0; x < x0 + width; ++x) drawn[b].push_back(w.world.App().BackBufferPixel(x, y));
        }
        int through = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool corner = (x < kCorner || x >= width - kCorner) && (y < kCorner || y >= height - kCorner);
                const size_t k = size_t(y) * width + x;
                if (!corner && !(drawn[0][k] == drawn[1][k])) ++through;
            }
        EXPECT_EQ(through, 0) << part->GetName() << " at " << x0 << "," << y0 << " lets the back through";
        ++checked;
    }
    EXPECT_EQ(checked, 10) << "the pop-up's parts besides its panel";
}

TEST_P(TacticsPopUp, AClubPopUpOpenedOverItLeavesItsShirts)
{
    OpenTactics();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Picture(Own(kTacticsHome)), kOwnHome);
    // Over the full-screen pop-up only the frame's header takes the pointer: its shirt names
    // the own club, whose pop-up has the same shirts under pictures of other names.
    RightClickOn(FindObject("CommonScr")->FindChild("CShrtH"));
    ASSERT_TRUE(ClubPopUp()->IsVisible());
    EXPECT_EQ(Picture(ClubPopUp()->FindChild("HomeShirt")), kOwnClubPopUpHome);
    EXPECT_EQ(Picture(Own(kTacticsHome)), kOwnHome);
    EXPECT_EQ(Picture(Own(kTacticsAway)), kOwnAway);

    SendEvent("ViewClubClose", "LUp");
    w.Frame();
    EXPECT_FALSE(ClubPopUp()->IsVisible());
    EXPECT_EQ(Picture(Own(kTacticsHome)), kOwnHome);
    EXPECT_EQ(Picture(Own(kTacticsAway)), kOwnAway);
}

TEST_P(TacticsPopUp, OpeningItLeavesTheClubPopUpsShirts)
{
    // Club 20 where the screen names it, else the own club through the header's shirt.
    CScreenObject* named = OtherClubsWidget();
    const bool other = named != nullptr;
    if (!other) named = FindObject("CommonScr")->FindChild("CShrtH");
    const std::string home = other ? kOtherHome : kOwnClubPopUpHome;
    RightClickOn(named);
    ASSERT_TRUE(ClubPopUp()->IsVisible());
    ASSERT_EQ(Picture(ClubPopUp()->FindChild("HomeShirt")), home);
    const std::string away = Picture(ClubPopUp()->FindChild("AwayShirt"));
    if (other) {
        EXPECT_EQ(away, kOtherAway);
    }

    // The tactics button reaches out beside the club pop-up: a click there.
    CScreenObject* button = Own("TacticsBut");
    CScreenObject* club = ClubPopUp();
    const int right = std::min(button->GetX() + button->GetWidth(), 800);
    const int x = button->GetX() < club->GetX() ? (button->GetX() + club->GetX()) / 2
                                                : (club->GetX() + club->GetWidth() + right) / 2;
    const int y = button->GetY() + button->GetHeight() / 2;
    ASSERT_TRUE(button->HitTest(x, y));
    ASSERT_FALSE(club->HitTest(x, y));
    w.world.App().LeftClick(x, y);
    w.Frame();
    ASSERT_TRUE(Own("TacticsPopUp")->IsVisible());
    EXPECT_EQ(Picture(Own(kTacticsHome)), kOwnHome);
    EXPECT_EQ(Picture(Own(kTacticsAway)), kOwnAway);
    EXPECT_EQ(Picture(ClubPopUp()->FindChild("HomeShirt")), home);
    EXPECT_EQ(Picture(ClubPopUp()->FindChild("AwayShirt")), away);
}

INSTANTIATE_TEST_SUITE_P(LiveMatchScreens, TacticsPopUp, ::testing::Values("MatchDayScr", "HalfTimeScr"));

} // namespace
