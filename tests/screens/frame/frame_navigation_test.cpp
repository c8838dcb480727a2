// The frame's buttons and the main menu take the user to the game's screens; at half time the
// screen-changing buttons wait for the second half.
#include "frame_app.h"

#include "data/accessors.h"
#include "ui/menu_button.h"

TEST(FrameNavigation, FrameButtonsAndTheTenMenuEntriesSwitchScreens)
{
    FrameApp app;
    app.Online();
    // The screens ask for what this server never answers: let their waits end soon.
    SetWaitLimitForTests(300);
    struct Step {
        const char* button;
        const char* screen;
    } steps[] = {{"MailBut", "EmailScr"}, {"StadiumBut", "HeadToHeadScr"}, {"HomeBut", "HomeScr"}};
    for (const Step& s : steps) {
        app.Click(s.button);
        EXPECT_EQ(app.App().CurrentScreen(), s.screen) << s.button;
    }

    const char* entries[CMenuBut::kItemCount][2] = {
        {"Menu1stTeam", "FirstTeamScr"}, {"MenuTactics", "TacticsScr"}, {"MenuSquad", "SquadScr"},
        {"MenuDiary", "DiaryScr"},       {"MenuTraining", "TrainingScr"}, {"MenuFPlyr", "FPlyrScr"},
        {"MenuFixtures", "FixtureScr"},  {"MenuTables", "TablesScr"},     {"MenuNews", "NewsScr"},
        {"MenuTOTW", "TeamOfWeekScr"},
    };
    auto* menu = dynamic_cast<CMenuBut*>(app.App().Object("MenuButton"));
    ASSERT_NE(menu, nullptr);
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry[0]);
        app.Enter("HomeScr");
        app.Click("MenuButton");
        ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
        app.Click(entry[0]);
        EXPECT_EQ(app.App().CurrentScreen(), entry[1]);
    }
}

TEST(FrameNavigation, AtHalfTimeOnlyQuitAndTheWebSiteAct)
{
    FrameApp app;
    app.Online();
    app.Enter("HalfTimeScr");
    // Mail and home are enabled there and clicked; stadium is greyed, so its release is sent
    // as the button would.
    app.Click("MailBut");
    app.Click("HomeBut");
    SendEvent("StadiumBut", "LUp");
    SendEvent("ChatBut", "LUp");
    app.App().Step();
    EXPECT_EQ(app.App().CurrentScreen(), "HalfTimeScr");
    EXPECT_FALSE(app.Visible("Unpop"));

    app.Click("QuitBut");
    EXPECT_TRUE(app.Visible("QuitBoxPopup"));
    app.Click("QuitCancelBut");
    EXPECT_FALSE(app.Visible("QuitBoxPopup"));
}

TEST(FrameNavigation, OfflineTheWebSiteAndChatSayUnavailableAlsoAtHalfTime)
{
    FrameApp app;
    app.Offline();
    // Chat is greyed offline; its release is sent as the button would.
    SendEvent("ChatBut", "LUp");
    EXPECT_TRUE(app.Visible("Unpop"));
    app.Click("UNOK");
    EXPECT_FALSE(app.Visible("Unpop"));

    app.Enter("HalfTimeScr");
    app.Click("WebBut");
    EXPECT_TRUE(app.Visible("Unpop"));
    app.Click("UNOK");
    SendEvent("ChatBut", "LUp");
    EXPECT_FALSE(app.Visible("Unpop"));

    SendEvent("NoLocalData", "Data\\MYNEWS.TXT");
    EXPECT_TRUE(app.Visible("Un2pop"));
    app.Click("UNOK2");
    EXPECT_FALSE(app.Visible("Un2pop"));
}

TEST(FrameNavigation, YesOnTheMatchPlayingBoxGoesToTheMatchOnThePress)
{
    FrameApp app;
    app.Online();
    app.Server().Push("MATCHSTART|ID=5");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("Started"); }));
    EXPECT_EQ(app.Text("STARTEDTEXT"), "Match is Playing View Now?");
    app.Press("MSYES");
    EXPECT_EQ(app.App().CurrentScreen(), "MatchDayScr");
    EXPECT_FALSE(app.Visible("Started"));
}
