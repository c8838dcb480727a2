// The find-player result area before and after a search: an empty list says what to do (or,
// offline, why nothing can come), and the word goes once rows arrive.
#include "data/accessors.h"
#include "platform/keys.h"
#include "platform/offline.h"
#include "screens/club/find_player_screen.h"
#include "support/game_world.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

using gameworld::GameWorld;

namespace {

CListNote* Note()
{
    return dynamic_cast<CListNote*>(FindObject("FPlyrScr")->FindChild("ResultsNote"));
}

// Dark pixels in the middle band of the result area, whose back is light: the note's ink.
int InkInResults(GameWorld& world)
{
    CListBox* results = dynamic_cast<CFindPScreen*>(FindObject("FPlyrScr"))->GetResults();
    const int top = results->GetY() + results->GetHeight() / 2 - 10;
    int ink = 0;
    for (int y = top; y < top + 20; ++y)
        for (int x = results->GetX(); x < results->GetX() + results->GetWidth(); ++x)
            if (const CColour c = world.App().BackBufferPixel(x, y); c.R() + c.G() + c.B() < 200) ++ink;
    return ink;
}

} // namespace

TEST(FindPlayerNote, TheEmptyResultsSayWhatToDoUntilRowsArrive)
{
    GameWorld world;
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    SwitchScreen("FPlyrScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "FPlyrScr"; }));
    world.App().Step(2);
    ASSERT_NE(Note(), nullptr);
    EXPECT_TRUE(Note()->IsShowing());
    EXPECT_EQ(Note()->GetNoteText(), "Choose what to look for above and press SEARCH");
    EXPECT_GT(InkInResults(world), 20) << "the words are drawn";

    world.App().TypeText("Ives");
    world.App().PressKey(VK_RETURN);
    world.Server().Push("SEARCHRESULT|PLAYERS=112");
    CListBox* results = dynamic_cast<CFindPScreen*>(FindObject("FPlyrScr"))->GetResults();
    ASSERT_TRUE(world.StepUntil([&] { return results->GetChildCount() > 0; }));
    world.App().Step(2);
    EXPECT_FALSE(Note()->IsShowing());
}

TEST(FindPlayerNote, OfflineTheEmptyResultsSayWhy)
{
    GameWorld world;
    FindObject("CommonScr")->SetWidth(0);
    g_OfflineMode = 1;
    SwitchScreen("FPlyrScr", "", "");
    world.App().Step(2);
    ASSERT_NE(Note(), nullptr);
    EXPECT_TRUE(Note()->IsShowing());
    EXPECT_EQ(Note()->GetNoteText(), "Player searches need a connection: you are working offline");
    EXPECT_GT(InkInResults(world), 20);
    g_OfflineMode = 0;
}
