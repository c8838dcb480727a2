// The intro screen: its movie, Escape, and the edition without movies.
#include "login_fixture.h"

#include "ui/screen_manager.h"
#include "ui/video_object.h"

#include <gtest/gtest.h>

TEST(IntroScreen, EscapeStopsTheMovieAndOtherKeysDoNot)
{
    AppHarness app(GameOptions());
    app.Step(2);
    auto* movie = dynamic_cast<CVideoObject*>(Widget(app, "Introvid"));
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->IsOpen());
    // The key 'A' and two more frames leave IntroScr current, so only Escape ends the movie; after
    // it one frame is enough to reach LoginScr with the video closed.
    app.PressKey('A');
    app.Step(2);
    EXPECT_EQ(app.CurrentScreen(), "IntroScr");
    app.PressKey(VK_ESCAPE);
    app.Step();
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_FALSE(movie->IsOpen());
}

TEST(IntroScreen, TheEndOfTheMovieLeadsToTheLoginScreen)
{
    AppHarness app(GameOptions());
    auto* movie = dynamic_cast<CVideoObject*>(Widget(app, "Introvid"));
    ASSERT_NE(movie, nullptr);
    // StepUntil runs frames until some other screen is current, so the wait ends whatever comes
    // next; the line after checks that it is the login screen.
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() != "IntroScr"; }));
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_FALSE(movie->IsOpen());  // it does not loop
}

TEST(IntroScreen, AMovieThatCannotPlayLeadsOn)
{
    AppHarness app;  // an install directory without movies
    // The 2000 bound allows time for the failed open before the screen moves on.
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "LoginScr"; }, 2000));
}

TEST(IntroScreen, TheEditionWithoutMoviesGoesStraightOn)
{
    AppOptions options = GameOptions();
    options.model = "Dld";
    AppHarness app(options);
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_EQ(FindObject("Introvid"), nullptr);
}
