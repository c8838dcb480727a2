// Whole start-up through the headless application (one per test process).
#include "data/lookup.h"
#include "net/version_tag.h"
#include "platform/clip.h"
#include "platform/settings.h"
#include "platform/sound_system.h"
#include "platform/window.h"
#include "shell/screen_table.h"
#include "shell/startup.h"
#include "support/app_harness.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "support/wad_fixture.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

TEST(AppStartUp, BuildsTheScreensShowsTheLoadingPictureAndSwitchesToTheIntro)
{
    AppOptions options;
    options.files["Layout/HomeScr.TXT"] = "Name=HomeScr,XPOS=3\n";
    options.files["Layout/LoginScr.TXT"] = "Name=LoginScr,YPOS=4\n";
    options.files["Layout/CommonScr.TXT"] = "Name=CommonScr,WIDTH=500\n";
    options.files["Data/TEAMID.TXT"] = "7,Harbour Town,9,Lantern Rovers\n";
    options.files["Data/shortteam.TXT"] = "7,HAR\n";
    AppHarness app(options);

    EXPECT_STREQ(SDL_GetWindowTitle(GetRenderWindow()), "Tarnwick (VERSION 1.009)");
    EXPECT_EQ(std::string(g_VersionTag), "QUORVINE-RETAIL-0.813-1.009");
    ASSERT_EQ(g_ManagerScreens.GetChildCount(), 27);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(g_ManagerScreens.GetChild(i)->GetName(), kScreenNames[i]);
    EXPECT_EQ(app.CurrentScreen(), "IntroScr");
    EXPECT_TRUE(app.Object("IntroScr")->IsVisible());

    // The three layouts read at start-up, and the intro's on its first visit (none here).
    EXPECT_EQ(app.Object("HomeScr")->GetX(), 3);
    EXPECT_EQ(app.Object("LoginScr")->GetY(), 4);
    EXPECT_EQ(app.Object("CommonScr")->GetWidth(), 500);
    for (const char* name : {"HomeScr", "LoginScr", "CommonScr"})
        EXPECT_TRUE(dynamic_cast<CScreen*>(app.Object(name))->IsLayoutLoaded()) << name;
    EXPECT_FALSE(dynamic_cast<CScreen*>(app.Object("IntroScr"))->IsLayoutLoaded());

    EXPECT_EQ(app.BackBufferPixel(0, 0), CColour(0xFF3060C0u));
    EXPECT_EQ(app.BackBufferPixel(799, 599), CColour(0xFF3060C0u));
    EXPECT_EQ(WindowPixel(400, 300), 0x3060C0u);
    int x, y, w, h;
    GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    // The lookup tables are loaded before the screens are built.
    EXPECT_EQ(g_TeamNames[9], "Lantern Rovers");
    EXPECT_EQ(g_ShortTeamNames[7], "HAR");

    // This install directory has no intro movie, so the intro hands over to the login screen.
    app.Step(3);
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
}

TEST(AppStartUp, ALoadingPictureLargerThanTheScreenIsClipped)
{
    AppOptions options;
    options.pictureWidth = 1000;
    options.pictureHeight = 700;
    options.pictureColour = CColour(0xFF10E020u);
    AppHarness app(options);
    EXPECT_EQ(app.BackBufferPixel(799, 599), CColour(0xFF10E020u));
    EXPECT_EQ(WindowPixel(799, 599), 0x10E020u);
}

TEST(AppStartUp, WithoutTheLoadingPictureStartUpGoesOn)
{
    ReportLog log;
    AppOptions options;
    options.loadingPicture = false;
    AppHarness app(options);
    EXPECT_TRUE(log.Contains("Cant find loading graphic"));
    EXPECT_EQ(app.CurrentScreen(), "IntroScr");
    EXPECT_EQ(app.BackBufferPixel(400, 300).m_Value & 0xFFFFFFu, 0u);
}

TEST(AppStartUp, TheEditionWithoutSoundReadsItsOwnArchive)
{
    WadFixturePart sound, silent;
    sound.AddFile("kelvor.TGA", MakeSolidTga(800, 600, CColour(0xFFFF0000u)));
    silent.AddFile("kelvor.TGA", MakeSolidTga(800, 600, CColour(0xFF00FF00u)));
    AppOptions options;
    options.model = "Dld";
    options.loadingPicture = false;
    options.files["WADFILE000.WAD"] = sound.Bytes();
    options.files["WADFILEDL000.WAD"] = silent.Bytes();
    AppHarness app(options);
    EXPECT_EQ(g_Model, 2);
    EXPECT_FALSE(IsSoundEnabled());
    EXPECT_EQ(app.BackBufferPixel(10, 10), CColour(0xFF00FF00u));
}

TEST(AppStartUp, CredentialsNamedOnTheCommandLineAreRead)
{
    TempDir outside;
    outside.Write("login.txt", "manager 0123abcd\n");
    AppOptions options;
    options.commandLine = (outside.Path() / "login.txt").string();
    AppHarness app(options);
    EXPECT_EQ(g_CredentialsGiven, 1);
    EXPECT_EQ(g_CmdLineUser, "manager");
    EXPECT_EQ(g_CmdLinePassword, "0123abcd");
}

TEST(AppStartUp, ClosingTheWindowEndsTheLoopAndShutDownLeavesNoScreen)
{
    AppHarness app;
    EXPECT_FALSE(app.Step(2));
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app.Step(1));
    CScreenObject* intro = app.Object("IntroScr");
    app.Stop();
    EXPECT_EQ(GetCurrentScreen(), nullptr);
    EXPECT_EQ(GetCurrentScreenName(), "");
    EXPECT_FALSE(intro->IsVisible());
    EXPECT_TRUE(IsSystemCursorShown());
}

TEST(AppStartUp, RequestQuitEndsTheLoop)
{
    AppHarness app;
    RequestQuit();
    EXPECT_TRUE(app.Step(1));
}
