// The frame's per-frame polling: server errors one a frame, a lost connection told once, the
// match-start and match-playing boxes, and the new-mail signal with the flashing mail button.
#include "frame_app.h"

#include "platform/clock.h"
#include "platform/sound.h"
#include "screens/competition/mail_screen.h"
#include "support/media_files.h"
#include "ui/popup.h"

namespace {

std::string ErrorText()
{
    auto* box = dynamic_cast<CDialogue*>(FindObject("ERROR_MESSAGE"));
    if (box == nullptr || box->GetTextLine() == nullptr) return "";
    return *box->GetTextLine()->GetText();
}

size_t MailWaiting()
{
    CMailData& mail = GetUserData()->Mail;
    mail.Lock();
    const size_t n = mail.Rows.size();
    mail.Unlock();
    return n;
}

} // namespace

TEST(FrameUpdate, ThreeServerErrorsAreShownOneAFrameAndTheLastStays)
{
    FrameApp app;
    app.Online();
    for (const char* msg : {"First", "Second", "Third"}) app.Server().Push(std::string("ERROR|MSG=") + msg + "|DEBUG=x");
    ASSERT_TRUE(FrameApp::WaitForStore(GetUserData()->Error, [](CErrorData& e) { return e.Rows.size() == 3; }));
    for (const char* shown : {"First", "Second", "Third", "Third"}) {
        app.App().Step();
        EXPECT_TRUE(app.Visible("ERROR_MESSAGE"));
        EXPECT_EQ(ErrorText(), shown);
    }
    app.Click("ERROR_MESSAGEButOk");
    EXPECT_FALSE(app.Visible("ERROR_MESSAGE"));
}

// Nothing reconnects, so a connection that the server or the network ends is told once in the
// frame's message box; one that the client closes on purpose (leaving for the lobby or the
// login screen) is not.
TEST(FrameUpdate, ALostConnectionIsToldOnceAndAClosedOneNotAtAll)
{
    struct Ending {
        const char* name;
        bool lost;
    };
    const Ending endings[] = {{"the client closes it", false}, {"the server closes it", true}};
    FrameApp app;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        app.Online();
        EXPECT_FALSE(app.Visible("ERROR_MESSAGE"));
        if (ending.lost) {
            app.Server().CloseConnections();
            ASSERT_TRUE(app.StepUntil([&] { return app.Visible("ERROR_MESSAGE"); }));
            EXPECT_EQ(ErrorText(), "The connection to the server was lost.");
            app.Click("ERROR_MESSAGEButOk");
            EXPECT_FALSE(app.Visible("ERROR_MESSAGE"));
        } else {
            DisconnectFromServer();
        }
        // Every pass of the frame looks again; the passes of two more screens say no more.
        app.Enter("SquadScr");
        app.Enter("HomeScr");
        EXPECT_FALSE(app.Visible("ERROR_MESSAGE"));
    }
}

TEST(FrameUpdate, MatchBoxesFollowTheMatchDayRecordButNotOnTheMatchScreens)
{
    FrameApp app;
    app.Online();
    CMatchDayData& matchDay = GetUserData()->MatchDay;

    app.Server().Push("MATCHINIT|ID=5|DELAY=90");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("Start"); }));
    EXPECT_EQ(app.Text("STARTTEXT"), "Match Beginning in 90 seconds.");
    ASSERT_TRUE(FrameApp::WaitForStore(matchDay, [](CMatchDayData& m) { return m.DelaySeconds == 0; }));
    app.Server().Push("MATCHSTART|ID=5");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("Started"); }));
    EXPECT_FALSE(app.Visible("Start"));
    app.Server().Push("MATCHSTOP|ID=5");
    ASSERT_TRUE(app.StepUntil([&] { return !app.Visible("Started"); }));

    // A countdown read on the next-match screen is used up there: no box then or later.
    app.Enter("HeadToHeadScr");
    app.Server().Push("MATCHINIT|ID=6|DELAY=60");
    ASSERT_TRUE(FrameApp::WaitForStore(matchDay, [](CMatchDayData& m) { return m.DelaySeconds == 60; }));
    app.App().Step();
    EXPECT_FALSE(app.Visible("Start"));
    ASSERT_TRUE(FrameApp::WaitForStore(matchDay, [](CMatchDayData& m) { return m.DelaySeconds == 0; }));
    app.Enter("HomeScr");
    app.App().Step(3);
    EXPECT_FALSE(app.Visible("Start"));

    // A match that starts on the match screen opens no box, then or later.
    app.Enter("MatchDayScr");
    app.Server().Push("MATCHSTART|ID=6");
    ASSERT_TRUE(FrameApp::WaitForStore(matchDay, [](CMatchDayData& m) { return m.InProgress != 0; }));
    app.App().Step();
    app.Enter("HomeScr");
    app.App().Step(3);
    EXPECT_FALSE(app.Visible("Started"));
}

TEST(FrameUpdate, MatchStartBoxShowsOnlyAPositiveCountAsReceived)
{
    FrameApp app;
    app.Offline();
    struct Case {
        const char* seconds;
        bool shown;
    } cases[] = {{"0", false}, {"-5", false}, {"abc", false}, {"007", true}, {"90", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SendEvent("OpenMatchStart", c.seconds);
        EXPECT_EQ(app.Visible("Start"), c.shown);
        if (c.shown) {
            EXPECT_EQ(app.Text("STARTTEXT"), std::string("Match Beginning in ") + c.seconds + " seconds.");
        }
        app.Press("MSOK"); // acts on the press
        EXPECT_FALSE(app.Visible("Start"));
        app.App().LeftUp();
        app.App().Step();
    }
}

TEST(FrameUpdate, NewMailFlashesTheMailButtonUntilItIsClicked)
{
    AppOptions options = FrameAppOptions();
    options.files["sounds/newmail.wav"] = MakeWav(1, 8000, 16, 80000); // ten seconds: still playing below
    FrameApp app(options);
    app.Online();
    app.Enter(kBareScreen);
    CCommonScreen& frame = app.Frame();
    const int freeChannels = CountFreeChannels();

    app.Server().Push("MAIL|ID=1|FROM=Board|SUBJECT=Budget|MSG=Hello");
    ASSERT_TRUE(FrameApp::WaitForStore(GetUserData()->Mail, [](CMailData& m) { return m.Rows.size() == 1; }));
    app.App().Step();
    EXPECT_EQ(MailWaiting(), 0u); // here the list only signals; the mail screen fetches again
    ASSERT_NE(frame.GetMailFlashTime(), 0u);
    EXPECT_EQ(app.Picture("MailBut"), "generic\\MainMenuButton");
    EXPECT_EQ(CountFreeChannels(), freeChannels - 1); // the new-mail sound plays

    // Once a second the picture toggles.
    for (const char* picture : {"generic\\MainMenuButton_flash", "generic\\MainMenuButton", "generic\\MainMenuButton_flash"}) {
        frame.SetMailFlashTime(GetTime() - 1000);
        app.App().Step();
        EXPECT_EQ(app.Picture("MailBut"), picture);
    }

    // More mail while it flashes: dropped, and the flash (with its one sound) is not restarted.
    const uint32_t flashing = frame.GetMailFlashTime();
    app.Server().Push("MAIL|ID=2|FROM=Board|SUBJECT=Again|MSG=Hello");
    ASSERT_TRUE(FrameApp::WaitForStore(GetUserData()->Mail, [](CMailData& m) { return m.Rows.size() == 1; }));
    app.App().Step();
    EXPECT_EQ(MailWaiting(), 0u);
    EXPECT_EQ(frame.GetMailFlashTime(), flashing);
    EXPECT_EQ(CountFreeChannels(), freeChannels - 1);

    // Entering another screen shows the plain picture and lets the flash go on.
    app.Enter("NewsScr");
    EXPECT_EQ(app.Picture("MailBut"), "generic\\MainMenuButton");
    EXPECT_EQ(frame.GetMailFlashTime(), flashing);

    app.Click("MailBut");
    EXPECT_EQ(app.App().CurrentScreen(), "EmailScr");
    EXPECT_EQ(frame.GetMailFlashTime(), 0u);
    EXPECT_EQ(frame.GetMailFlashPhase(), 1);
    EXPECT_EQ(app.Picture("MailBut"), "generic\\MainMenuButton");

    // On the mail screen the records are left for it, and it takes them into its Inbox.
    app.Server().Push("MAIL|ID=3|FROM=Board|SUBJECT=Here|MSG=Hello");
    auto* mailScreen = dynamic_cast<CEmailScreen*>(FindObject("EmailScr"));
    ASSERT_TRUE(app.StepUntil([&] { return !mailScreen->GetFolder(CEmailScreen::kInbox).empty(); }));
    EXPECT_EQ(mailScreen->GetFolder(CEmailScreen::kInbox).front().ID, "3");
    EXPECT_EQ(MailWaiting(), 0u);
    EXPECT_EQ(frame.GetMailFlashTime(), 0u);
}

TEST(FrameUpdate, TheEditionWithoutSoundStillFlashesForNewMail)
{
    AppOptions options = FrameAppOptions("Dld");
    options.files["sounds/newmail.wav"] = MakeWav(1, 8000, 16, 80000);
    FrameApp app(options);
    app.Offline();
    const int freeChannels = CountFreeChannels();
    SendEvent("CommonScreen", "NewMail");
    EXPECT_EQ(CountFreeChannels(), freeChannels);
    EXPECT_NE(app.Frame().GetMailFlashTime(), 0u);
    EXPECT_EQ(app.Frame().GetMailFlashPhase(), 1);
    app.Frame().SetMailFlashTime(GetTime() - 1000);
    app.App().Step();
    EXPECT_EQ(app.Picture("MailBut"), "generic\\MainMenuButton_flash");
}
