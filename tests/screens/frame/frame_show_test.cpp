// The frame's tree, and what entering an in-game screen does to it: the header with the club
// and manager, the shirts, the greyed frame buttons, and the boxes it closes.
#include "frame_app.h"

#include "screens/competition/fixture_menu.h"
#include "screens/competition/friendly_popup.h"
#include "screens/frame/chat.h"
#include "screens/frame/match_stats_popup.h"
#include "screens/frame/news_flash.h"
#include "screens/frame/player_stats_popup.h"
#include "screens/frame/show_player.h"
#include "screens/frame/view_club.h"
#include "screens/shared/shirt_picture.h"
#include "ui/list_box.h"
#include "ui/menu_button.h"
#include "ui/popup.h"

#include <vector>

namespace {

// The in-game screens, all of which must end with the frame as their last child; the tree test
// below walks every one of them.
const char* const kFramedScreens[] = {
    "HomeScr",    "FirstTeamScr", "MatchDayScr", "TeamOfWeekScr", "MatchStatsScr", "TablesScr",
    "TrainingScr", "CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr", "FixtureScr",
    "FriendlyScr", "CharityScr",  "EmailScr",    "SquadScr",      "TacticsScr",    "HalfTimeScr",
    "FPlyrScr",   "DiaryScr",     "HeadToHeadScr", "NewsScr",
};

} // namespace

// Checks the frame's 32 children by name and in order, the children of its eight boxes, then that
// each screen in kFramedScreens ends with this same frame and that four screens outside the game
// carry none.
TEST(FrameTree, ThirtyTwoChildrenInDrawingOrderUnderEveryInGameScreenOnly)
{
    FrameApp app;
    CCommonScreen& frame = app.Frame();
    const std::vector<std::string> expected = {
        "QozBar",        "TeamHead",        "CTeamH",         "CManH",        "CShrtH",      "CShrtA",
        "TheTimeIs",     "QuitBut",         "WebBut",         "ChatBut",      "MailBut",     "StadiumBut",
        // The menu after the chat window, so that it unrolls over the large chat box.
        "HomeBut",       "NewsFlash",       "FixtureMenu",    "ComChat",      "MenuButton",  "MatchInfoPopUpScr",
        "PlayerStatsScr", "ViewClubScr",    "FriendlyPopup",  "ShowPlayerScr", "Unpop",      "Un2pop",
        "OutboxPopup",   "Start",           "Started",        "QuitBoxPopup", "Help",        "ERROR_MESSAGE",
        "Wait",          "SDCursor",
    };
    // Asserted first, so the loop below never asks for a child index the frame lacks.
    ASSERT_EQ(frame.GetChildCount(), 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(frame.GetChild(i)->GetName(), expected[size_t(i)]) << i;

    struct Box {
        const char* name;
        std::vector<std::string> children;
    } boxes[] = {
        {"Unpop", {"Unavailable", "UNOK"}},
        {"Un2pop", {"NoData", "UNOK2"}},
        {"OutboxPopup", {"Outbar", "OutText", "CloseOutBut", "SendOutBut"}},
        {"Start", {"Startbar", "STARTTEXT", "MSOK"}},
        {"Started", {"Startedbar", "STARTEDTEXT", "MSYES", "MSNO"}},
        {"QuitBoxPopup", {"QuitDBox", "QuitToWinBut", "QuitToBootBut", "QuitCancelBut"}},
        {"Help", {"Mbar", "Text"}},
        {"Wait", {"Wbar", "ConFootball", "WText"}},
    };
    for (const Box& box : boxes) {
        CScreenObject* object = frame.FindChild(box.name);
        ASSERT_NE(object, nullptr) << box.name;
        // The count is asserted before the loop, so GetChild is only called with indexes below the
        // box's child count.
        ASSERT_EQ(object->GetChildCount(), int(box.children.size())) << box.name;
        for (size_t i = 0; i < box.children.size(); ++i) EXPECT_EQ(object->GetChild(int(i))->GetName(), box.children[i]);
    }
    // The chat window starts closed in a new frame.
    EXPECT_FALSE(dynamic_cast<CChat*>(frame.FindChild("ComChat"))->IsOpen());
    EXPECT_NE(dynamic_cast<CMenuBut*>(frame.FindChild("MenuButton")), nullptr);

    for (const char* screen : kFramedScreens) {
        CScreenObject* object = FindObject(screen);
        ASSERT_NE(object, nullptr) << screen;
        // Compared by address: all 22 screens share the one frame object returned by app.Frame().
        EXPECT_EQ(object->GetChild(object->GetChildCount() - 1), &frame) << screen;
    }
    for (const char* screen : {"IntroScr", "LoginScr", "BootRoomScr", "PrematchAnimScr"}) {
        CScreenObject* object = FindObject(screen);
        ASSERT_NE(object, nullptr) << screen;
        // These screens have no child named CommonScr, unlike the framed ones.
        EXPECT_EQ(object->FindChild("CommonScr"), nullptr) << screen;
    }
}

TEST(FrameShow, OnlineHeaderShirtsAndGreyingFollowTheScreen)
{
    FrameApp app;
    // A leading blank and a double blank: the header keeps them, the shirt pictures do not.
    app.Online(FrameLoginChain(" Tarnwick  Rovers"));
    EXPECT_EQ(app.Text("CManH"), "Manager: Boss");
    EXPECT_EQ(app.Text("CTeamH"), " Tarnwick  Rovers");
    // The picture name is "shirts\\", the nationality folder, the club's words joined by single
    // blanks, then the suffix; " Tarnwick  Rovers" becomes "Tarnwick Rovers_Home".
    EXPECT_EQ(app.Picture("CShrtH"), "shirts\\EN\\Tarnwick Rovers_Home");
    EXPECT_EQ(app.Picture("CShrtA"), "shirts\\EN\\Tarnwick Rovers_Away");
    // Both shirts carry the club's command id, the same "TEAM=7" form that the CMDID event opens
    // the club pop-up with.
    EXPECT_EQ(app.App().Object("CShrtH")->GetCommandId(), "TEAM=7");
    EXPECT_EQ(app.App().Object("CShrtA")->GetCommandId(), "TEAM=7");
    // The shirt exists as a picture: it is not the stand-by picture's size.
    EXPECT_EQ(app.App().Object("CShrtH")->GetWidth(), 34);

    // Which of the three buttons each screen greys: the button that leads to the screen already
    // shown, and stadium on all four match-related screens; TablesScr greys none of them.
    struct Case {
        const char* screen;
        bool mail, stadium, home;
    } cases[] = {
        {"HomeScr", false, false, true},       {"EmailScr", true, false, false},
        {"HeadToHeadScr", false, true, false}, {"MatchStatsScr", false, true, false},
        {"HalfTimeScr", false, true, false},   {"MatchDayScr", false, true, false},
        {"TablesScr", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        app.Enter(c.screen);
        ASSERT_EQ(app.App().CurrentScreen(), c.screen);
        EXPECT_EQ(app.Greyed("MailBut"), c.mail);
        // Greyed and Normal are both checked, so a button left in neither state fails the case.
        EXPECT_EQ(app.Normal("MailBut"), !c.mail);
        EXPECT_EQ(app.Greyed("StadiumBut"), c.stadium);
        EXPECT_EQ(app.Normal("StadiumBut"), !c.stadium);
        EXPECT_EQ(app.Greyed("HomeBut"), c.home);
        EXPECT_EQ(app.Normal("HomeBut"), !c.home);
        // Online, chat is never greyed on any of these screens.
        EXPECT_FALSE(app.Greyed("ChatBut"));
        EXPECT_TRUE(app.Visible("QozBar"));
    }
}

// Offline the header shows a fixed sample club and manager, with club id 101 on the shirt.
TEST(FrameShow, OfflineShowsTheSampleClubAndGreysStadiumAndChat)
{
    FrameApp app;
    app.Offline();
    EXPECT_EQ(app.Text("CManH"), "Manager: Alan Pryce");
    EXPECT_EQ(app.Text("CTeamH"), "Tarnwick Rovers");
    EXPECT_EQ(app.Picture("CShrtH"), "shirts\\EN\\Tarnwick Rovers_Home");
    EXPECT_EQ(app.App().Object("CShrtH")->GetCommandId(), "TEAM=101");
    for (const char* screen : {"HomeScr", "TablesScr", "EmailScr"}) {
        SCOPED_TRACE(screen);
        app.Enter(screen);
        // Offline, stadium and chat are greyed whatever screen is entered.
        EXPECT_TRUE(app.Greyed("StadiumBut"));
        EXPECT_TRUE(app.Greyed("ChatBut"));
    }
    // The first in-game screen already reads the offline clock text.
    EXPECT_EQ(app.Text("TheTimeIs"), "WORKING OFFLINE");
}

TEST(FrameShow, EnteringAScreenClosesEveryBoxAndKeepsTheFrameUnhit)
{
    FrameApp app;
    app.Offline();
    const char* boxes[] = {"Unpop", "Un2pop", "Start", "Started", "QuitBoxPopup", "ViewClubScr", "ShowPlayerScr"};
    // The six events open the boxes listed above; only two are asserted open here, and the loop
    // after the change checks all seven are closed.
    SendEvent("WorkingOffline", "Unavailable");
    SendEvent("NoLocalData", "x");
    SendEvent("OpenMatchStart", "90");
    SendEvent("OpenMatchStarted", "Go");
    SendEvent("CMDID", "TEAM=7");
    SendEvent("CMDID", "PLYR=12");
    ASSERT_TRUE(app.Visible("Unpop"));
    ASSERT_TRUE(app.Visible("ViewClubScr"));
    // Entering any screen runs the frame's entry, which hides every box regardless of how it was
    // opened.
    app.Enter(kBareScreen);
    for (const char* box : boxes) EXPECT_FALSE(app.Visible(box)) << box;

    // The frame follows the pointer with no size, whichever way the pointer goes.
    for (auto [x, y] : {std::pair{700, 500}, std::pair{5, 5}, std::pair{400, 300}}) {
        // Three pointer positions, a corner, the middle and lower right, so no part of the picture
        // is covered by the frame.
        app.App().MouseMove(x, y);
        app.App().Step();
        // With zero width the frame itself is never under the pointer, so clicks reach the
        // screen's own objects.
        EXPECT_EQ(app.Frame().GetWidth(), 0);
        EXPECT_FALSE(app.Frame().IsMouseOver());
    }
}

// ShirtPictureName is checked on its own, without an app: surrounding and repeated blanks in the
// club name are dropped.
TEST(FrameShirtPictures, TheClubNamesWordsJoinedBySingleBlanks)
{
    struct Case {
        const char* nationality;
        const char* club;
        const char* base;
    } cases[] = {
        {"EN", "Tarnwick Rovers", "shirts\\EN\\Tarnwick Rovers"},
        {"EN", "  Tarnwick   Rovers  ", "shirts\\EN\\Tarnwick Rovers"},
        {"SC", "Larch", "shirts\\SC\\Larch"},
        {"EN", "", "shirts\\EN\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club);
        // Both suffixes are appended to the same base, so only the suffix differs between home and
        // away.
        EXPECT_EQ(ShirtPictureName(c.nationality, c.club, "_Home"), std::string(c.base) + "_Home");
        EXPECT_EQ(ShirtPictureName(c.nationality, c.club, "_Away"), std::string(c.base) + "_Away");
    }
}
