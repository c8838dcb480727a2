// Quitting: the quit box, leaving the program, going back to the lobby (with its bounded wait
// for the server's GDAY), quitting offline, and a GDAY on any in-game screen.
#include "frame_app.h"

#include "net/client_manager.h"
#include "platform/clock.h"
#include "screens/frame/frame_globals.h"
#include "ui/popup.h"

#include <algorithm>

namespace {

bool Received(testnet::TestServer& server, const std::string& line)
{
    const auto lines = server.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(FrameQuit, ExitToWindowsSendsQuitAndEndsTheProgram)
{
    FrameApp app;
    app.Online();
    EXPECT_FALSE(app.Click("QuitBut"));
    ASSERT_TRUE(app.Visible("QuitBoxPopup"));
    EXPECT_FALSE(Received(app.Server(), "QUIT"));
    const bool ended = app.Click("QuitToWinBut") || app.App().Step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(g_Quitting, 1);
    EXPECT_TRUE(app.Server().WaitForLine("QUIT"));
}

TEST(FrameQuit, ExitToBootRoomSendsQuitAndWaitsForGday)
{
    FrameApp app;
    // The boot room then takes the manager into the lobby.
    app.Online(FrameLoginChain()
                   .Expect("QUIT")
                   .Send("GDAY")
                   .Expect("IAM|MID=Fred")
                   .Send("MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=0")
                   .Expect("MOTD")
                   .Send("MOTD|MSG=Welcome back"));
    app.Click("QuitBut");
    const bool ended = app.Click("QuitToBootBut");
    EXPECT_FALSE(ended);
    EXPECT_EQ(app.App().CurrentScreen(), "BootRoomScr");
    // Out of the world again: a world entered next asks about unsent changes when left.
    EXPECT_EQ(g_Quitting, 0);
    EXPECT_TRUE(Received(app.Server(), "QUIT"));
    EXPECT_TRUE(app.Server().WaitForLine("IAM|MID=Fred"));
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    movement.Lock();
    EXPECT_FALSE(movement.GoodDay); // taken by the wait, so the frame does not see it again
    movement.Unlock();
}

TEST(FrameQuit, ExitToBootRoomWithoutGdayEndsAtTheLoginWithinTheLimit)
{
    FrameApp app;
    struct Case {
        const char* what;
        testnet::TestScript script;
    } cases[] = {
        {"no answer", FrameLoginChain().Expect("QUIT")},
        {"connection closed", FrameLoginChain().Expect("QUIT").Close()},
    };
    constexpr unsigned kLimit = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.Online(c.script);
        SetWaitLimitForTests(kLimit);
        app.Click("QuitBut");
        const uint32_t start = GetTime();
        app.Click("QuitToBootBut");
        EXPECT_LT(GetTime() - start, kLimit + 3000);
        EXPECT_EQ(app.App().CurrentScreen(), "LoginScr");
        EXPECT_EQ(g_Quitting, 0);
        EXPECT_FALSE(g_ClientManager.isConnected());
        EXPECT_TRUE(app.Server().WaitForLine("QUIT"));
        SetWaitLimitForTests(30000);
    }
}

TEST(FrameQuit, OfflineQuitEndsAtOnceWithoutTheBox)
{
    FrameApp app;
    app.Offline();
    const bool ended = app.Click("QuitBut") || app.App().Step();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(app.Visible("QuitBoxPopup"));
    EXPECT_EQ(g_Quitting, 0);
}

TEST(FrameQuit, GdayOnAnyInGameScreenSwitchesToTheBootRoomAndLeavesErrorsWaiting)
{
    FrameApp app;
    app.Online();
    // The boot room asks for the lobby, which this server never answers.
    SetWaitLimitForTests(300);
    app.Enter(kBareScreen);
    app.Server().Push("ERROR|MSG=Later|DEBUG=x");
    app.Server().Push("GDAY");
    CUserData* store = GetUserData();
    ASSERT_TRUE(FrameApp::WaitForStore(store->Error, [](CErrorData& e) { return e.Rows.size() == 1; }));
    ASSERT_TRUE(FrameApp::WaitForStore(store->MetaClientMovement, [](CMetaClientMovementData& m) { return m.GoodDay; }));
    app.App().Step();
    EXPECT_EQ(app.App().CurrentScreen(), "BootRoomScr");
    EXPECT_FALSE(app.Visible("ERROR_MESSAGE"));
    store->Error.Lock();
    EXPECT_EQ(store->Error.Rows.size(), 1u);
    store->Error.Unlock();
}
