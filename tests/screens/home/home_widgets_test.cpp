// The home screen's widget tree as built at start-up, its message entry box, and a server
// that never answers.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/keys.h"
#include "platform/offline.h"
#include "screens/club/home_screen.h"
#include "support/game_world.h"
#include "support/wait_until.h"
#include "ui/screen_manager.h"
#include "ui/list_note.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

Names ChildrenOf(const std::string& parent)
{
    Names names;
    const CScreenObject* object = FindObject(parent);
    for (int i = 0; i < object->GetChildCount(); ++i) names.push_back(object->GetChild(i)->GetName());
    return names;
}

} // namespace

TEST(HomeWidgets, TheTreeHoldsEveryWidgetInDrawingOrder)
{
    AppHarness app;
    const Names screen = {
        "Background", "TitleBox", "ManagerH", "RatingH", "NewH", "GroupH", "TransinBut",
        "TransoutBut", "TranspendingBut", "HistoryBut", "Name", "Grp", "Plyd", "Won", "Lst",
        "Drwn", "For", "Agnst", "Chr", "Div", "CBud", "SBud", "HIn", "HOut", "Stad", "GrndC",
        "RBar", "OnlineList", "OnlineScrl", "LBoxL", "LBoxBot", "Top", "Topbut", "Input",
        "HistoryPopUp", "TransIPopUp", "TransOPopUp", "TransPPopUp", "CommonScr"};
    EXPECT_EQ(ChildrenOf("HomeScr"), screen);
    EXPECT_EQ(FindObject("HomeScr")->GetChild(38), FindObject("CommonScr")) << "the one frame";
    // Each list is followed by its bar and the word shown while it is empty.
    EXPECT_EQ(ChildrenOf("TransIPopUp"),
              (Names{"TransIBox", "TransinClose", "TransInList", "TransInlist", "TransInListNote"}));
    EXPECT_EQ(ChildrenOf("TransOPopUp"),
              (Names{"TransOBox", "TransoutClose", "TransOutList", "TransOutlist", "TransOutListNote"}));
    EXPECT_EQ(ChildrenOf("TransPPopUp"),
              (Names{"TransPBox", "TranspendingClose", "TransPendingInList", "TransPendingInlist",
                     "TransPendingInListNote", "TransPendingOutList", "TransPendingOutlist",
                     "TransPendingOutListNote"}));
    EXPECT_EQ(FindObject("TransinBut")->GetHelpText(), "Remind yourself who you spent your money on ");
    EXPECT_EQ(FindObject("Topbut")->GetHelpText(),
              "Change from listing all managers in your world to just those online.");

    // The history table: five columns of four rows, each cell starting with its own name, and
    // the note that stands over them while they are empty.
    Names history = ChildrenOf("HistoryPopUp");
    ASSERT_EQ(history.size(), 23u);
    EXPECT_EQ(history[2], "No League Data0");
    EXPECT_EQ(history[6], "No Champ League Data0");
    EXPECT_EQ(history[21], "No Champ League Data3");
    EXPECT_EQ(history[22], "HistoryNote");
    history.pop_back();
    for (size_t i = 2; i < history.size(); ++i) EXPECT_EQ(*FindObject(history[i])->GetText(), history[i]);

    // Opening the pop-up empties every cell; only the twenty names reach them.
    SwitchScreen("HomeScr", "", "");
    app.Step();
    SendEvent("HistoryBut", "LUp");
    SendEvent("No League Data4", "ChangeText=x");
    SendEvent("No League Data", "ChangeText=x");
    SendEvent("No FA Cup Data2", "ChangeText=R3");
    for (size_t i = 2; i < history.size(); ++i)
        EXPECT_EQ(*FindObject(history[i])->GetText(), history[i] == "No FA Cup Data2" ? "R3" : "") << history[i];
}

TEST(HomeWidgets, TheMessageBoxTakesSixtyCharactersAndEmptiesWithItsFocus)
{
    // With the layouts, so that the frame's objects stand where they belong, off the box.
    AppHarness app(gameworld::WorldOptions());
    SwitchScreen("HomeScr", "", "");
    app.Step();
    auto* input = dynamic_cast<CTextObject*>(FindObject("Input"));
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->IsFocused()) << "Show leaves the box without the focus";
    app.LeftClick(input->GetX() + 5, input->GetY() + 5);
    app.Step(2);
    ASSERT_TRUE(input->IsFocused());
    app.TypeText(std::string(70, 'a') + "|!");
    app.Step(2);
    EXPECT_EQ(*input->GetText(), std::string(60, 'a'));

    input->ResetTextEntry(true);
    EXPECT_EQ(*input->GetText(), "");
    EXPECT_TRUE(input->IsFocused());
    app.TypeText("next");
    app.Step(2);
    EXPECT_EQ(*input->GetText(), "next");

    input->ResetTextEntry(false);
    app.TypeText("lost");
    app.Step(2);
    EXPECT_EQ(*input->GetText(), "");
    EXPECT_FALSE(input->IsFocused());
}

TEST(HomeWidgets, ASilentServerEndsShowAndTheRebuildAndTheWindowDraws)
{
    gameworld::GameWorld world;
    SetWaitLimitForTests(200);
    testnet::TestServer server(
        testnet::LoginDialogue{.user = gameworld::kUser, .password = gameworld::kPassword}.Build());
    {
        CUserData* store = GetUserData();
        CRecordLock hold(store->General);
        store->General.NewInit = false;
        store->General.MyManager = nullptr;
        store->General.MyTeam = nullptr;
    }
    ASSERT_TRUE(ConnectToServer(testnet::TestServer::kHost, server.Port(), gameworld::kUser,
                                gameworld::kPassword));
    SwitchScreen("HomeScr", "", "");
    world.App().Step();
    EXPECT_EQ(world.App().CurrentScreen(), "HomeScr");
    EXPECT_TRUE(server.WaitForLine("GETSTADIUM|ID="));

    // Managers the server never describes: one wait runs out, the rest only look.
    server.Push("WHO|TYPE=ONLINE|ID=71 72 73 74 75 76 77 78 79 80");
    ASSERT_TRUE(server.WaitForLine("GETMANAGER|ID=71 72 73 74 75 76 77 78 79 80 "));
    ASSERT_TRUE(world.StepUntil([] {
        CRecordLock hold(GetUserData()->General);
        return !GetUserData()->General.WhoChanged;
    }));
    EXPECT_EQ(FindObject("OnlineList")->GetChildCount(), 0);
    // The page is drawn: the background's bottom colour (the frame's top bar lies over its top).
    const CColour bottom = world.App().BackBufferPixel(400, 598);
    EXPECT_NEAR(bottom.R(), 0x0a, 3);
    EXPECT_NEAR(bottom.G(), 0x16, 3);
    EXPECT_NEAR(bottom.B(), 0x24, 3);
}

// Offline no transfer list can fill: each empty list says so, in words drawn on it.
TEST(HomeWidgets, OfflineTheEmptyTransferListsSayWhy)
{
    gameworld::GameWorld world;
    FindObject("CommonScr")->SetWidth(0);
    g_OfflineMode = 1;
    SwitchScreen("HomeScr", "", "");
    world.App().Step(2);
    SendEvent("TranspendingBut", "LUp");
    world.App().Step(2);
    for (const char* name : {"TransPendingInList", "TransPendingOutList"}) {
        auto* note = dynamic_cast<CListNote*>(FindObject(std::string(name) + "Note"));
        ASSERT_NE(note, nullptr) << name;
        EXPECT_TRUE(note->IsShowing()) << name;
        EXPECT_EQ(note->GetNoteText(), "Not available while working offline");
        // Dark ink across the middle of the light list.
        const CScreenObject* list = FindObject(name);
        int ink = 0;
        for (int y = list->GetY() + list->GetHeight() / 2 - 10; y < list->GetY() + list->GetHeight() / 2 + 10; ++y)
            for (int x = list->GetX(); x < list->GetX() + list->GetWidth(); ++x)
                if (const CColour c = world.App().BackBufferPixel(x, y); c.R() + c.G() + c.B() < 200) ++ink;
        EXPECT_GT(ink, 20) << name;
    }
    // The club history, which no copy keeps, says so too.
    SendEvent("TranspendingClose", "LUp");
    SendEvent("HistoryBut", "LUp");
    world.App().Step(2);
    CScreenObject* note = FindObject("HistoryNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsVisible());
    EXPECT_EQ(*note->GetText(), "Not available while working offline");
    g_OfflineMode = 0;
}
