// What screens ask of the frame by event: the wait box with its one ball thread, command ids
// that open the player and club pop-ups, the match-statistics request and the help bubble.
#include "frame_app.h"
#include "data/accessors.h"

#include "screens/frame/frame_globals.h"
#include "screens/frame/wait_ball.h"
#include "platform/display.h"
#include "ui/fe_graphic.h"

#include <filesystem>
#include <vector>

namespace {

int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

std::vector<uint32_t> BackBuffer(const AppHarness& app)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) pixels.push_back(app.BackBufferPixel(x, y).m_Value);
    return pixels;
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

} // namespace

TEST(FrameWait, ScreenChangesTurnOneBallExceptIntoTheLobbyAndPrematch)
{
    FrameApp app;
    app.Offline();
    StopWaitBall();
    for (const char* screen : {"BootRoomScr", "PrematchAnimScr"}) {
        app.Enter("HomeScr");
        StopWaitBall();
        app.Enter(screen);
        EXPECT_FALSE(WaitBallThreadStarted()) << screen;
    }

    app.Enter("HomeScr");
    app.Enter(kBareScreen);
    EXPECT_TRUE(WaitBallThreadStarted());
    // The new screen's entry stops the ball and closes the box.
    EXPECT_EQ(g_WaitAnimRunning.load(), 0);
    EXPECT_FALSE(app.Visible("Wait"));

    StopWaitBall();
    const int before = ThreadCount();
    SendEvent("ScreenChanging", "SquadScr");
    EXPECT_TRUE(app.Visible("Wait"));
    EXPECT_EQ(g_WaitAnimRunning.load(), 1);
    EXPECT_EQ(ThreadCount(), before + 1);
    // A second change while the ball turns replaces the thread instead of adding one.
    SendEvent("ScreenChanging", "DiaryScr");
    EXPECT_EQ(ThreadCount(), before + 1);
    SendEvent("CloseWait", "test");
    EXPECT_FALSE(app.Visible("Wait"));
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == before; })) << "the ball thread did not end";
}

// On a busy machine the ball's thread may first get the display after the new screen has been
// drawn; it must then leave that screen as it was drawn.
TEST(FrameWait, ABallThreadThatLagsBehindTheChangeLeavesTheNewScreenAlone)
{
    FrameApp app;
    app.Offline();
    ASSERT_GT(g_WaitBallGraphic.GetWidth(), 0) << "the ball picture did not load";
    for (const char* screen : {"TacticsScr", "HomeScr", "SquadScr"}) {
        SCOPED_TRACE(screen);
        StopWaitBall();
        std::vector<uint32_t> drawn;
        {
            // Held through the whole change, so the ball's thread cannot draw before it ends.
            CDisplayLock hold;
            app.Enter(screen);
            ASSERT_EQ(app.App().CurrentScreen(), screen);
            ASSERT_TRUE(WaitBallThreadStarted());
            // Drawn whole once more, so nothing limits where a late ball could land.
            GetCurrentScreen()->Redraw();
            drawn = BackBuffer(app.App());
        }
        StopWaitBall();
        EXPECT_EQ(Differing(BackBuffer(app.App()), drawn), 0u);
    }
    // While a change is under way the ball still turns.
    ASSERT_GT(g_WaitBallGraphic.GetFrameCount(0), 1);
    const int first = g_WaitBallFrame.load();
    SendEvent("ScreenChanging", "DiaryScr");
    EXPECT_TRUE(WaitUntil([&] { return g_WaitBallFrame.load() != first; })) << "the ball never turned";
    StopWaitBall();
}

TEST(FrameWait, OpenAndCloseWaitNeedAMessageAndOpenNeedsTheServer)
{
    FrameApp app;
    app.Online();
    SendEvent("OpenWait", "");
    EXPECT_FALSE(app.Visible("Wait"));
    SendEvent("OpenWait", "Fetching");
    EXPECT_TRUE(app.Visible("Wait"));
    EXPECT_FALSE(WaitBallThreadStarted());
    SendEvent("CloseWait", "");
    EXPECT_TRUE(app.Visible("Wait"));
    SendEvent("CloseWait", "Fetched");
    EXPECT_FALSE(app.Visible("Wait"));

    g_OfflineMode = 1;
    SendEvent("OpenWait", "Fetching");
    EXPECT_FALSE(app.Visible("Wait"));
    g_OfflineMode = 0;
}

TEST(FramePopUps, CommandIdsOpenThePlayerOrClubPopUp)
{
    FrameApp app;
    app.Online();
    SetWaitLimitForTests(200); // the pop-ups wait for records that this server never sends
    struct Case {
        const char* id;
        const char* opens; // nullptr: nothing
    } cases[] = {
        {"PLYR=0|TEAM=7", nullptr}, {"PLYR=|TEAM=7", nullptr}, {"TEAM=207", nullptr},
        {"TEAM=208", nullptr},      {"TEAM=0", nullptr},       {"TEAM=", nullptr},
        {"TEAM=7", "ViewClubScr"},  {"PLYR=12", "ShowPlayerScr"}, {"TEAM=7|PLYR=12", "ShowPlayerScr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SendEvent("CMDID", c.id);
        EXPECT_EQ(app.Visible("ViewClubScr"), c.opens != nullptr && std::string(c.opens) == "ViewClubScr");
        EXPECT_EQ(app.Visible("ShowPlayerScr"), c.opens != nullptr && std::string(c.opens) == "ShowPlayerScr");
        // What the pop-up would wait for closes the wait box again.
        EXPECT_FALSE(app.Visible("Wait"));
        SendEvent("ViewClubClose", "LDwn");
        SendEvent("ShowPlayerClose", "LDwn");
        EXPECT_FALSE(app.Visible("ViewClubScr"));
        EXPECT_FALSE(app.Visible("ShowPlayerScr"));
    }
    // A right click on the own shirt shows the own club.
    app.RightClick("CShrtH");
    EXPECT_TRUE(app.Visible("ViewClubScr"));
}

TEST(FramePopUps, MatchStatsRowsAskForTheMatchAndPlayerRatingsOpen)
{
    FrameApp app;
    app.Online();
    // Nobody answers the request here: the pop-ups' bounded waits end soon.
    SetWaitLimitForTests(200);
    GetUserData()->MatchStats.Lock();
    GetUserData()->MatchStats.Arrived = true;
    GetUserData()->MatchStats.Unlock();
    SendEvent("MatchStats123", "LUp");
    EXPECT_TRUE(app.Server().WaitForLine("GETMATCHSTATS|ID=123"));
    EXPECT_TRUE(app.Visible("MatchInfoPopUpScr"));
    EXPECT_FALSE(app.Visible("Wait"));
    GetUserData()->MatchStats.Lock();
    EXPECT_FALSE(GetUserData()->MatchStats.Arrived); // cleared before asking
    GetUserData()->MatchStats.Unlock();

    SendEvent("MSPopUpPlayerStats", "LUp");
    EXPECT_TRUE(app.Visible("PlayerStatsScr"));
    SendEvent("PlayerStatsClose", "LDwn");
    EXPECT_FALSE(app.Visible("PlayerStatsScr"));
    SendEvent("MSPopUpClose", "LUp");
    EXPECT_FALSE(app.Visible("MatchInfoPopUpScr"));

    g_OfflineMode = 1;
    SendEvent("MatchStats77", "LUp");
    EXPECT_FALSE(app.Visible("MatchInfoPopUpScr"));
    g_OfflineMode = 0;
}

TEST(FrameHelp, TheBubbleSitsAboveLeftOfThePointerInsideThePicture)
{
    FrameApp app;
    app.Offline();
    struct Case {
        int x, y;
        int left, top;
    } cases[] = {{5, 5, 10, 10}, {600, 400, 600 - 240 - 10, 400 - 64 - 10}, {100, 500, 10, 500 - 64 - 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        app.App().MouseMove(c.x, c.y);
        app.App().Step();
        SendEvent("OpenHelp", "Leave the game");
        EXPECT_TRUE(app.Visible("Help"));
        EXPECT_EQ(app.App().Object("Help")->GetX(), c.left);
        EXPECT_EQ(app.App().Object("Help")->GetY(), c.top);
        EXPECT_EQ(app.Text("HelpTxt"), "Leave the game");
        SendEvent("CloseHelp", "");
        EXPECT_FALSE(app.Visible("Help"));
    }
    SendEvent("OpenHelp", "");
    EXPECT_FALSE(app.Visible("Help"));
}
