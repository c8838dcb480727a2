// The fixtures menu: its buttons show only on the seven cups and fixtures screens, with the
// current screen's button greyed and inert.
#include "cups_app.h"

#include "screens/competition/fixture_menu.h"

namespace {
// Every visibility loop below walks this whole list, so a check on "the menu" covers exactly these
// seven names.
const char* const kMenuButtons[] = {"FixtureMenuFixtures", "FixtureMenuEC",       "FixtureMenuEU",     "FixtureMenuLC",
                                    "FixtureMenuCL",       "FixtureMenuFriendly", "FixtureMenuCharity"};
}

TEST(FixtureMenu, CurrentScreensButtonIsGreyAndTheOthersSwitch)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    // Right after login the app is on the home screen, where none of the menu's buttons may show.
    for (const char* button : kMenuButtons) EXPECT_FALSE(app.Visible(button)) << "on the home screen: " << button;

    app.Enter("CupEuroScr");
    for (const char* button : kMenuButtons) EXPECT_TRUE(app.Visible(button)) << button;
    EXPECT_TRUE(app.Greyed("FixtureMenuEU"));
    EXPECT_TRUE(app.Normal("FixtureMenuLC"));
    EXPECT_EQ(app.App().Object("FixtureMenuEU")->GetHelpText(), "View EC cup results, fixtures and match stats");

    // The server's line position before the two clicks, so that LinesFrom(from) holds only what
    // those clicks caused.
    const size_t from = app.Settled();
    app.Click("FixtureMenuEU");
    // One step gives the greyed button's click its chance to act; the screen must still be the
    // same afterwards.
    app.App().Step();
    EXPECT_EQ(app.App().CurrentScreen(), "CupEuroScr");

    app.Click("FixtureMenuLC");
    ASSERT_TRUE(app.StepUntil([&] { return app.App().CurrentScreen() == "CupLeagueScr"; }));
    EXPECT_TRUE(app.Server().WaitForLineAfter(from, "GETFIXTURES|DIVISION=LC|ROUND=1"));
    // The first line after the mark is GETTIME rather than any request from the EU click, which
    // shows the greyed button sent nothing.
    EXPECT_EQ(app.LinesFrom(from).front(), "GETTIME") << "the greyed button sent nothing";
    EXPECT_TRUE(app.Normal("FixtureMenuEU")) << "the earlier screen's button is back to normal";
    EXPECT_TRUE(app.Greyed("FixtureMenuLC"));

    app.Enter("HomeScr");
    for (const char* button : kMenuButtons) EXPECT_FALSE(app.Visible(button)) << button;
}
