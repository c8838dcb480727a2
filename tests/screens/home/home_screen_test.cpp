// The home screen against the scripted game world: panels, title and stadium on Show, the
// directory of managers, calls and personal mails, the history, transfer and bid pop-ups, the
// next match, and waits that end when the server says nothing.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/version_text.h"
#include "platform/window.h"
#include "screens/club/home_screen.h"
#include "screens/frame/common_screen.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/shared/latin1_text.h"
#include "screens/shared/money_text.h"
#include "support/game_world.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using gameworld::GameWorld;

namespace {

using Lines = std::vector<std::string>;

std::string TextOf(const std::string& name)
{
    CScreenObject* object = FindObject(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

std::string GraphicOf(const std::string& name)
{
    auto* picture = dynamic_cast<CStaticGraphic*>(FindObject(name));
    return picture != nullptr ? picture->GetGraphicName() : "<none>";
}

// Collects the direct children's names in child order. For a list box this is cell order, row by
// row, so one comparison checks both which rows exist and the order of their columns.
Lines ChildNames(const CScreenObject* parent)
{
    Lines names;
    for (int i = 0; i < parent->GetChildCount(); ++i) names.push_back(parent->GetChild(i)->GetName());
    return names;
}

// Counts exact matches only. Tests use it both for "was sent at all" (greater than zero) and for
// "sent exactly once".
size_t Count(const Lines& lines, const std::string& line)
{
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Every test starts logged in on the home screen, with the stadium answered and the online
// directory built. The steps in SetUp run in order because each wait depends on the one before it.
struct HomeOnline : ::testing::Test {
    void SetUp() override
    {
        // These globals outlive a test. Clearing them keeps one test's call from changing the call
        // icons in the next test.
        g_CallPartner.clear();
        g_ChatBoxState = "Down";
        // The stand-in frame is a bare full-picture screen that would take every click; the
        // frame itself answers the pointer only over its own widgets.
        FindObject("CommonScr")->SetWidth(0);
        // A fatal assertion here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(world.LogIn());
        // The personal-mail test expects TIME=5000 in its MAILSEND line, and that value comes from
        // this reply.
        g_TimeReply = 5000;
        SwitchScreen("HomeScr", "", "");
        home = dynamic_cast<CHomeScreen*>(FindObject("HomeScr"));
        ASSERT_NE(home, nullptr);
        // The switch completes only after some frames, so the waits below run only once the home
        // screen is current.
        ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
        // The stadium the world answers, and the directory of the online managers.
        ASSERT_TRUE(world.StepUntil([] { return TextOf("Stad") == "Kelvor Park"; }));
        // Later tests count rows from here: one row before any change to the directory.
        ASSERT_TRUE(world.StepUntil([this] { return Rows("OnlineList") == 1; }));
    }

    // Rows is the child count divided by the number of columns. For example, the four cells GCrap,
    // OLManNme, Email34 and Call34 in four columns make 1 row. The result is -1 when the name is
    // not a list box.
    static int Rows(const std::string& list)
    {
        auto* box = dynamic_cast<CListBox*>(FindObject(list));
        return box != nullptr ? box->GetChildCount() / box->GetColumns() : -1;
    }

    // Presses and releases the left button over the middle of the named widget.
    void Click(const std::string& name)
    {
        // Clicks the centre of the widget, x + width/2 and y + height/2, then steps two frames so
        // the click's effects have landed before the caller checks them.
        CScreenObject* object = FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        world.App().LeftClick(object->GetX() + object->GetWidth() / 2,
                              object->GetY() + object->GetHeight() / 2);
        world.App().Step(2);
    }

    // A tabular reply: the opening word, the header, the rows, ".".
    void PushTable(const std::string& opening, const std::string& header, const Lines& rows)
    {
        // The lines are pushed in this order, and the final "." line closes the table.
        world.Server().Push(opening);
        world.Server().Push(header);
        for (const std::string& row : rows) world.Server().Push(row);
        world.Server().Push(".");
    }

    // Steps until the server has received the wanted line.
    bool AwaitLine(const std::string& line)
    {
        // Searches every line the server has ever received, so a line sent earlier also counts.
        // Checks that need "only after this point" use Mark and LinesSince instead.
        return world.StepUntil([&] { return Count(world.Server().Lines(), line) > 0; });
    }

    GameWorld world;
    CHomeScreen* home = nullptr;
};

} // namespace

// Each amount is a count of thousands, and ",000" is appended to it. Only the separator before the
// last three digits is added, so "1234567" becomes "1234,567,000" and not fully grouped. An empty
// or blank amount gives an empty string, and non-digits pass through unchanged.
TEST(HomeMoney, PanelsAndTransferListsFormatThousands)
{
    struct Case {
        std::string amount, panel, transfer;
    } cases[] = {
        {"250", "\xA3" "250,000", "\xA3" "250,000"},
        {"999", "\xA3" "999,000", "\xA3" "999,000"},
        {"1000", "\xA3" "1,000,000", "\xA3" "1,000,000"},
        {"1005", "\xA3" "1,005,000", "\xA3" "1,005,000"},
        {"1234", "\xA3" "1,234,000", "\xA3" "1,234,000"},
        {"1234567", "\xA3" "1234,567,000", "\xA3" "1234,567,000"},
        {"", "", ""},
        {"  ", "", ""},
        {"abc", "\xA3" "abc,000", "\xA3" "abc,000"},
    };
    // The panel text and the transfer-list text must agree on every case.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatThousands(c.amount), c.panel) << c.amount;
        EXPECT_EQ(TransferValueText(c.amount), c.transfer) << c.amount;
    }
    // The stadium's capacity is a count, not money: no pound sign, and nothing for no count.
    EXPECT_EQ(CountInThousands("45"), "45,000");
    // An empty or blank count gives an empty string, just as it does for money.
    EXPECT_EQ(CountInThousands(""), "");
    EXPECT_EQ(CountInThousands("  "), "");
}

TEST(HomeTitle, TheWindowTitleIsUtf8OfTheLatin1Caption)
{
    // Plain ASCII passes through unchanged; the second check covers bytes above that range.
    EXPECT_EQ(Latin1ToUtf8("Tarnwick (VERSION 2.1 1.009)"), "Tarnwick (VERSION 2.1 1.009)");
    EXPECT_EQ(Latin1ToUtf8("\xA3" "5 caf\xE9 \xFF"), "\xC2\xA3" "5 caf\xC3\xA9 \xC3\xBF");
    EXPECT_EQ(Latin1ToUtf8(""), "");
}

TEST_F(HomeOnline, ShowFillsThePanelsTitleAndStadium)
{
    // The version text shown in the window title is the one set by login.
    EXPECT_EQ(g_VersionText, "VERSION 2.1 1.009");
    EXPECT_STREQ(SDL_GetWindowTitle(GetRenderWindow()), "Tarnwick (VERSION 2.1 1.009)");
    // Show asks for the stadium of ID 5 exactly once.
    EXPECT_EQ(Count(world.Server().Lines(), "GETSTADIUM|ID=5"), 1u);

    // These are the panel texts of the scripted world. The money panels go through
    // FormatThousands, so HIn's "1234567" shows as "1234,567,000". The capacity goes through
    // CountInThousands, so "45" shows as "45,000".
    const std::pair<const char*, std::string> panels[] = {
        {"Name", "7"},      {"Grp", gameworld::kWorld}, {"Plyd", "4"},    {"Won", "2"},
        {"Lst", "1"},       {"Drwn", "1"},              {"For", "5"},     {"Agnst", "3"},
        {"Chr", "Edwin Harker"},                        {"Div", "PREMIERSHIP"},
        {"CBud", "\xA3" "1,234,000"},                   {"SBud", "\xA3" "250,000"},
        {"HIn", "\xA3" "1234,567,000"},                 {"HOut", "\xA3" "980,000"},
        {"Stad", "Kelvor Park"},                        {"GrndC", "45,000"},
    };
    for (const auto& [name, text] : panels) EXPECT_EQ(TextOf(name), text) << name;
    EXPECT_EQ(GraphicOf("Top"), "home\\online_header");
    EXPECT_EQ(GraphicOf("Topbut"), "home\\directory_online");
    // All four pop-ups start hidden after Show.
    for (const char* popUp : {"HistoryPopUp", "TransIPopUp", "TransOPopUp", "TransPPopUp"})
        EXPECT_FALSE(FindObject(popUp)->IsVisible()) << popUp;

    // Two stadium replies at once are shown one a frame, the later one last.
    world.Server().Push("STADIUM|ID=5|NAME=Park|CAPACITY=45");
    world.Server().Push("STADIUM|ID=5|NAME=Lower Park|CAPACITY=12");
    // Waiting for the later name shows that the earlier reply was not drawn after it.
    ASSERT_TRUE(world.StepUntil([] { return TextOf("Stad") == "Lower Park"; }));
    // CAPACITY=12 becomes "12,000".
    EXPECT_EQ(TextOf("GrndC"), "12,000");

    // A manager reply refreshes the panels.
    world.Server().Push("MANAGER|ID=12|NAME=Mara Tolvey|TEAM=10|POINTS=10|PLAYED=5|WON=3");
    // With this reply the Name panel changes from "7" to "10".
    ASSERT_TRUE(world.StepUntil([] { return TextOf("Name") == "10"; }));
    EXPECT_EQ(TextOf("Plyd"), "5");
}

TEST_F(HomeOnline, TheDirectoryListsOthersWithTheirCallState)
{
    // The own manager, "0" and "" never get a row.
    {
        // The lock is held only while writing. It is released at the end of the block, so the
        // screen can read the record during the steps that follow.
        CGeneralData& general = GetUserData()->General;
        CRecordLock hold(general);
        // Of these IDs, only "34" should end up with a row.
        general.OnlineManagers = {"34", "12", "0", ""};
        // This flag asks the screen to rebuild the directory. The screen clears it when the
        // rebuild is done, and the wait below uses that as its signal.
        general.WhoChanged = true;
    }
    // The flag is read under the same lock that the writer held.
    ASSERT_TRUE(world.StepUntil([] {
        CRecordLock hold(GetUserData()->General);
        return !GetUserData()->General.WhoChanged;
    }));
    // One row of four cells: the shirt, the name text, the mail button and the call button. The
    // last two are named with the manager's ID.
    EXPECT_EQ(ChildNames(FindObject("OnlineList")), (Lines{"GCrap", "OLManNme", "Email34", "Call34"}));
    EXPECT_EQ(dynamic_cast<CTextObject*>(FindObject("OLManNme"))->GetCommittedText(),
              "Idris Kell{B}\nHollin Bridge United");
    EXPECT_EQ(FindObject("GCrap")->GetCommandId(), "TEAM=20");
    EXPECT_EQ(GraphicOf("GCrap"), "shirts\\EN\\Hollin Bridge United_Home");
    EXPECT_EQ(GraphicOf("Email34"), "home\\email");

    // A presence of "+" means the manager is in the chat room, and "-" means not. Mode 1 lists all
    // managers, and mode 0 lists only those online.
    struct Case {
        const char* what;
        std::string presence, partner;
        int mode;
        std::string id, icon;
    } cases[] = {
        {"online", "-", "", 0, "34", "home\\chatcall"},
        {"call partner", "-", "34", 0, "34", "home\\chatwait"},
        {"in the chat room, even as partner", "+", "34", 0, "34", "home\\chatengaged"},
        {"not online, all managers", "-", "", 1, "56", "home\\chatoffline"},
    };
    for (const Case& c : cases) {
        // Both managers are set for every case, so each case starts from the same presence.
        for (const char* id : {"34", "56"}) {
            CManagerData* manager = FindManager(id);
            CRecordLock hold(*manager);
            manager->ChatState = c.presence;
        }
        g_CallPartner = c.partner;
        // Topbut toggles between modes 0 and 1, so it is clicked only when the mode differs from
        // the case. The last case leaves the screen in mode 1.
        if (home->GetDirectoryMode() != c.mode) Click("Topbut");
        // The PagingMode event makes the screen redraw the call icons with the new state.
        SendEvent("PagingMode", "Go");
        world.App().Step();
        // The third case shows that being in the chat room ("+") takes precedence over being the
        // call partner.
        EXPECT_EQ(GraphicOf("Call" + c.id), c.icon) << c.what;
    }
    g_CallPartner.clear();
    // Still in mode 1, the list has two rows, for 34 and 56.
    EXPECT_EQ(Rows("OnlineList"), 2) << "all managers but the own one";
    EXPECT_EQ(GraphicOf("Top"), "home\\online_header_all");
    // One click returns to mode 0. The header and button graphics switch back, and the list
    // returns to one row.
    Click("Topbut");
    EXPECT_EQ(home->GetDirectoryMode(), 0);
    EXPECT_EQ(GraphicOf("Top"), "home\\online_header");
    EXPECT_EQ(GraphicOf("Topbut"), "home\\directory_online");
    EXPECT_EQ(Rows("OnlineList"), 1);
}

TEST_F(HomeOnline, ACallPagesOnceAndRecordsThePartner)
{
    // One click sends the page, records the partner, raises the chat box and shows the waiting
    // icon.
    Click("Call34");
    ASSERT_TRUE(AwaitLine("PAGE|MSG=calling|TO=34"));
    EXPECT_EQ(g_CallPartner, "34");
    EXPECT_EQ(g_ChatBoxState, "Up");
    EXPECT_EQ(GraphicOf("Call34"), "home\\chatwait");

    // While a call is set no other starts.
    const size_t mark = world.Mark();
    SendEvent("Call34", "LUp");
    // The WHO reply triggers a GETMANAGER request. Its arrival proves that the earlier LUp has
    // already been handled, so finding no PAGE line below means something.
    world.Server().Push("WHO|TYPE=ONLINE|ID=34 12345");
    world.Server().Push("MANAGER|ID=12345|NAME=Long Id|TEAM=30");
    // The request lists the IDs, each followed by a space.
    ASSERT_TRUE(AwaitLine("GETMANAGER|ID=34 12345 "));
    EXPECT_EQ(Count(world.LinesSince(mark), "PAGE|MSG=calling|TO=34"), 0u);

    // The whole rest of the name is the ID.
    g_CallPartner.clear();
    // The record for 12345 must exist before calling it. Everything after "Call" in the widget
    // name is taken as the ID, so the full "12345" is paged.
    ASSERT_TRUE(world.StepUntil([] { return FindManager("12345") != nullptr; }));
    SendEvent("Call12345", "LUp");
    EXPECT_TRUE(AwaitLine("PAGE|MSG=calling|TO=12345"));
    g_CallPartner.clear();
}

TEST_F(HomeOnline, ACallToAManagerInTheChatRoomOrOfflineDoesNothing)
{
    // A short wait limit, so the wait for the missing record of 999 ends quickly.
    SetWaitLimitForTests(200);
    const size_t mark = world.Mark();
    {
        CManagerData* manager = FindManager("34");
        CRecordLock hold(*manager);
        manager->ChatState = "+";
    }
    SendEvent("Call34", "LUp");
    SendEvent("Call56", "LUp");  // not online
    SendEvent("Call999", "LUp"); // no record: the wait ends
    world.App().Step();
    // rfind with position 0 tests for a prefix, so no line received since the mark may start with
    // PAGE.
    for (const std::string& line : world.LinesSince(mark)) EXPECT_EQ(line.rfind("PAGE", 0), std::string::npos) << line;
    // None of the three calls records a partner.
    EXPECT_EQ(g_CallPartner, "");
}

TEST_F(HomeOnline, APersonalMailGoesInBlueWithoutBarsAndEmptiesTheBox)
{
    // Clicking gives the box the focus, so the typed text reaches it, bar included.
    Click("Input");
    world.App().TypeText("Hi|there");
    world.App().Step(2);
    // The box itself keeps the bar. Only the sent message loses it, because the bar separates
    // fields in the protocol line.
    ASSERT_EQ(TextOf("Input"), "Hi|there");
    Click("Email34");
    // The message is wrapped in {B} and {N}, "Hi|there" is sent as "Hithere", and TIME carries the
    // 5000 set in SetUp.
    ASSERT_TRUE(AwaitLine("MAILSEND|ID=Personmal500012|MSG={B}Hithere{N}|SUBJECT=A personal message "
                          "from|TIME=5000|TO=34"));
    // After sending, the box is emptied but keeps the focus, ready for the next message.
    EXPECT_EQ(TextOf("Input"), "");
    EXPECT_TRUE(dynamic_cast<CTextObject*>(FindObject("Input"))->IsFocused());

    // A second click with the box empty sends nothing. The WHO reply is again used as a point
    // after which the click must have been handled.
    const size_t mark = world.Mark();
    Click("Email34");
    world.Server().Push("WHO|TYPE=ONLINE|ID=12 34");
    ASSERT_TRUE(AwaitLine("GETMANAGER|ID=12 34 "));
    for (const std::string& line : world.LinesSince(mark)) EXPECT_EQ(line.rfind("MAILSEND", 0), std::string::npos);
}

TEST_F(HomeOnline, TheHistoryPopUpFillsRowsBySeason)
{
    // A cell is given "old" first, to show that opening the pop-up empties it.
    SendEvent("No League Data0", "ChangeText=old");
    Click("HistoryBut");
    ASSERT_TRUE(AwaitLine("GETHISTORY|TEAM=10"));
    EXPECT_TRUE(FindObject("HistoryPopUp")->IsVisible());
    EXPECT_EQ(TextOf("No League Data0"), "");
    EXPECT_EQ(TextOf("No Champ League Data3"), "");
    // The note stays visible while every cell is empty.
    EXPECT_TRUE(FindObject("HistoryNote")->IsVisible()) << "an empty history says nothing";
    EXPECT_EQ(TextOf("HistoryNote"), "No history yet");

    // Seasons at and past the ends of an int come first: the row shown below is taken after them.
    PushTable("HISTORY", "CL|DIVISION|EN|LC|SEASON|POSITION|EU",
              {"X|PREMIERSHIP|X|X|-2147483648|1|X", "X|PREMIERSHIP|X|X|-99999999999|1|X",
               "X|PREMIERSHIP|X|X|2147483647|1|X", "-|PREMIERSHIP|R5|W|1|3|QF", "X|PREMIERSHIP|X|X|5|1|X",
               "X|PREMIERSHIP|X|X|0|1|X"});
    // Of the six rows, only the season-1 row appears, in row 0, shown as "DIVISION - POSITION".
    // Rows 1 to 3 stay empty.
    ASSERT_TRUE(world.StepUntil([] { return TextOf("No League Data0") == "PREMIERSHIP - 3"; }));
    // The columns map as follows: EN to the FA Cup, LC to the League Cup, EU to the UEFA Cup and
    // CL to the Champ League.
    EXPECT_EQ(TextOf("No FA Cup Data0"), "R5");
    EXPECT_EQ(TextOf("No League Cup Data0"), "W");
    EXPECT_EQ(TextOf("No UEFA Cup Data0"), "QF");
    EXPECT_EQ(TextOf("No Champ League Data0"), "-");
    for (int row = 1; row < 4; ++row) EXPECT_EQ(TextOf("No League Data" + std::to_string(row)), "") << row;
    // The note hides once a row has been filled.
    EXPECT_FALSE(FindObject("HistoryNote")->IsVisible());

    Click("HistoryClose");
    EXPECT_FALSE(FindObject("HistoryPopUp")->IsVisible());
}

TEST_F(HomeOnline, TransfersInAndOutComeFromOneReply)
{
    // The single TRANSFERHISTORY reply feeds both lists: rows with TYPE "+" go to the in list and
    // rows with "-" go to the out list.
    Click("TransinBut");
    ASSERT_TRUE(AwaitLine("GETTRANSFERHISTORY"));
    EXPECT_TRUE(FindObject("TransIPopUp")->IsVisible());
    PushTable("TRANSFERHISTORY", "PLAYER|TEAM|TYPE|VALUE", {"101|20|+|999", "102|30|-|1000", "999999|77|+|1005"});
    // That gives two rows in (101 and 999999) and one row out (102).
    ASSERT_TRUE(world.StepUntil([this] { return Rows("TransInList") == 2 && Rows("TransOutList") == 1; }));

    const CScreenObject* in = FindObject("TransInList");
    // Cell names carry the row's index in the reply. The in rows are reply rows 0 and 2, and the
    // out row is row 1, hence vOut1.
    EXPECT_EQ(ChildNames(in), (Lines{"nIn0", "tIn0", "vIn0", "nIn2", "tIn2", "vIn2"}));
    // A known player shows his name and opens his pop-up through PLYR=<id>. Known team 20 shows
    // its name with TEAM=20.
    EXPECT_EQ(*in->GetChild(0)->GetText(), "First101 Surname101");
    EXPECT_EQ(in->GetChild(0)->GetCommandId(), "PLYR=101");
    EXPECT_EQ(*in->GetChild(1)->GetText(), "Hollin Bridge United");
    EXPECT_EQ(in->GetChild(1)->GetCommandId(), "TEAM=20");
    EXPECT_EQ(*in->GetChild(2)->GetText(), "\xA3" "999,000");
    // The unknown player 999999 shows "Unknown" with an empty command. The unknown team 77 also
    // shows "Unknown" but keeps TEAM=77.
    EXPECT_EQ(*in->GetChild(3)->GetText(), "Unknown");
    EXPECT_EQ(in->GetChild(3)->GetCommandId(), "") << "an unknown player opens no pop-up";
    EXPECT_EQ(*in->GetChild(4)->GetText(), "Unknown");
    EXPECT_EQ(in->GetChild(4)->GetCommandId(), "TEAM=77");
    // VALUE 1005 becomes "1,005,000", and the out row's 1000 becomes "1,000,000".
    EXPECT_EQ(*in->GetChild(5)->GetText(), "\xA3" "1,005,000");
    EXPECT_EQ(TextOf("vOut1"), "\xA3" "1,000,000");

    // Opening the pop-up again starts from an empty list.
    Click("TransinClose");
    EXPECT_FALSE(FindObject("TransIPopUp")->IsVisible());
    // No reply is pushed after reopening, so zero rows after one step shows that opening clears
    // the list.
    Click("TransinBut");
    world.App().Step();
    EXPECT_EQ(Rows("TransInList"), 0);
}

TEST_F(HomeOnline, APendingBidCanBeWithdrawnAndTheListAskedAgain)
{
    Click("TranspendingBut");
    ASSERT_TRUE(AwaitLine("GETTRANSFERBIDS"));
    // Each bid also has an ID and a STATUS. The "+" row goes to the in list and the "-" row to the
    // out list.
    PushTable("TRANSFERBIDS", "PLAYER|TEAM|TYPE|VALUE|ID|STATUS", {"201|20|+|1500|77|BID", "102|30|-|750|78|CLUB"});
    ASSERT_TRUE(world.StepUntil([this] { return Rows("TransPendingInList") == 1 && Rows("TransPendingOutList") == 1; }));
    // The in row ends with a cancel button named cOut plus the bid's ID (77). The out row, with
    // STATUS CLUB, ends with a cell named BLAH instead.
    EXPECT_EQ(ChildNames(FindObject("TransPendingInList")), (Lines{"nIn0", "tIn0", "sIn0", "vIn0", "cOut77"}));
    EXPECT_EQ(ChildNames(FindObject("TransPendingOutList")), (Lines{"nOut1", "tOut1", "sOut1", "vOut1", "BLAH"}));
    EXPECT_EQ(*FindObject("cOut77")->GetText(), "CANCEL");
    // VALUE 1500 becomes "1,500,000".
    EXPECT_EQ(TextOf("vIn0"), "\xA3" "1,500,000");

    const size_t mark = world.Mark();
    // Cancel sends the withdrawal for ID 77 and then asks for the bids again, in that order. Both
    // lists are emptied until the new reply arrives.
    Click("cOut77");
    ASSERT_TRUE(world.StepUntil([&] { return world.LinesSince(mark).size() >= 2; }));
    EXPECT_EQ(world.LinesSince(mark), (Lines{"TRANSFERWITHDRAW|ID=77", "GETTRANSFERBIDS"}));
    EXPECT_EQ(Rows("TransPendingInList"), 0);
    EXPECT_EQ(Rows("TransPendingOutList"), 0);
}

TEST_F(HomeOnline, NextMatchRecordsSetTheReminder)
{
    // This server time is the base for the no-match case below.
    g_ServerTime = 100000;
    // As a TIME record would: the frame's clock moves the time on from now, not from before.
    dynamic_cast<CCommonScreen*>(FindObject("CommonScr"))->SetLastClockAdvance(GetTime());
    // This event makes the screen send GETNEXTMATCH.
    SendEvent("GetNextMatch", "Go");
    ASSERT_TRUE(AwaitLine("GETNEXTMATCH"));
    struct Case {
        std::string line, submitted;
        int alert;
    } cases[] = {
        {"NEXTMATCH|SUBMITTED=0|TEAM=0|TIME=0", "0", 100000 + 600000},
        {"NEXTMATCH|SUBMITTED=1|TEAM=20|TIME=250000", "1", 250000 - 10800},
    };
    for (const Case& c : cases) {
        // -1 is used as a sentinel, so the wait ends only on a value set by this reply.
        g_NextMatchAlertTime = -1;
        world.Server().Push(c.line);
        ASSERT_TRUE(world.StepUntil([] { return g_NextMatchAlertTime != -1; })) << c.line;
        EXPECT_EQ(g_NextMatchAlertTime, c.alert) << c.line;
        EXPECT_EQ(g_TeamSubmitted, c.submitted) << c.line;
    }
}
