// The team-of-the-week screen against the scripted game world: the five requests on every
// showing, the replies taken in any order, each place's name, club, shirt and links, places
// without a player, records of no division, the own division's tab, and a server that never
// answers or no server at all. A reply that came after the last showing ended is not taken
// for this showing's.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/competition/team_of_week_screen.h"
#include "support/game_world.h"
#include "ui/choice_buttons.h"
#include "ui/fit_text.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using gameworld::GameWorld;

namespace {

using Lines = std::vector<std::string>;

CScreenObject* Own(const std::string& name)
{
    return FindObject("TeamOfWeekScr")->FindChild(name);
}

// What place n shows: name, club name, shirt, and the links of the name and the club.
struct Place {
    std::string name, club, shirt, nameLink, clubLink;
    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << "{" << p.name << " | " << p.club << " | " << p.shirt << " | " << p.nameLink << " | " << p.clubLink
               << "}";
}

Place Shown(int n)
{
    const std::string number = IntToString(n);
    auto* shirt = dynamic_cast<CStaticGraphic*>(Own("Shirt" + number));
    CScreenObject* name = Own("TOWName" + number);
    CScreenObject* club = Own("TOWTeamName" + number);
    EXPECT_EQ(shirt->GetCommandId(), club->GetCommandId()) << "shirt and club name of place " << n;
    return {*name->GetText(), *club->GetText(), shirt->GetGraphicName(), name->GetCommandId(), club->GetCommandId()};
}

// The club records bring their squads' GETPLAYER requests with them.
Lines Starting(const Lines& lines, const std::string& prefix)
{
    Lines found;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}

const Place kEmpty{"No Data", "Yet", "shirts\\invisible", "", ""};

int SelectedTab()
{
    int selected = -1;
    const char* tabs[] = {"PremTab", "Div1Tab", "Div2Tab", "Div3Tab", "Div4Tab"};
    for (int d = 0; d < 5; ++d)
        if (dynamic_cast<CTabButtonA*>(Own(tabs[d]))->GetLook() == 2) {
            EXPECT_EQ(selected, -1) << "two tabs selected";
            selected = d;
        }
    return selected;
}

const char* const kLongSurname = "Featherstonehaugh-Cholmondeley";
const char* const kLongClub = "Wolverhampton Wanderers Athletic";

// The world's lookup tables, one more club whose name has runs of blanks, and a player and a
// club whose names are far wider than a place's box.
AppOptions TowOptions()
{
    AppOptions options = gameworld::WorldOptions();
    options.files["Data/TEAMID.TXT"] = std::string("10,Tarnwick Rovers,20,Hollin Bridge United,30,Marrowgate "
                                                   "Athletic,40, Fen  Dyke   Town ,50,") + kLongClub + "\n";
    std::string& players = options.files["Data/PLAYERID.TXT"];
    players.insert(players.find('\n'), std::string(",118,") + kLongSurname + ",Hugo");
    return options;
}

struct TowOnline : ::testing::Test {
    void SetUp() override
    {
        // The stand-in frame is a bare full-picture screen that would take every click.
        FindObject("CommonScr")->SetWidth(0);
        ASSERT_TRUE(world.LogIn());
        world.Server().Push("TEAM|ID=40|NAME=Fen Dyke Town|NATIONALITY=EN|DIVISION=D3");
        ASSERT_TRUE(world.StepUntil([] { return FindTeam("40") != nullptr; }));
    }

    // Shows the screen while the server answers the five requests with these lines, pushed
    // in the given order once the last request has come.
    void Enter(const Lines& replies)
    {
        mark = world.Mark();
        std::thread server([this, replies] {
            if (!world.Server().WaitForLineAfter(mark, "GETTOW|DIVISION=DC")) return;
            for (const std::string& line : replies) world.Server().Push(line);
        });
        SwitchScreen("TeamOfWeekScr", "", "");
        server.join();
        world.App().Step(2);
    }

    void Leave()
    {
        SwitchScreen("HomeScr", "", "");
        world.App().Step(2);
    }

    // Lines sent since Enter, up to a marker sent now (so that nothing is still on its way).
    Lines Sent()
    {
        const size_t before = world.Mark();
        SendToServer("MARK");
        EXPECT_TRUE(world.Server().WaitForLineAfter(before, "MARK"));
        Lines lines = world.LinesSince(mark);
        lines.erase(std::remove(lines.begin(), lines.end(), "MARK"), lines.end());
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("@PING", 0) == 0; }),
                    lines.end());
        return lines;
    }

    GameWorld world{TowOptions()};
    size_t mark = 0;
};

const char* const kFullDP = "TOW|DIVISION=DP|PLAYERS=101 102 103 104 105 106 107 108 109 110 201|"
                            "TEAMS=10 10 10 10 10 10 10 10 10 10 20";

} // namespace

TEST_F(TowOnline, AsksForEveryDivisionAndFillsEachFromItsReplyInAnyOrder)
{
    Enter({"TOW|DIVISION=DC|PLAYERS=111|TEAMS=30", "TOW|DIVISION=D2|PLAYERS=202 112|TEAMS=20 10", kFullDP,
           "TOW|DIVISION=D1|PLAYERS=|TEAMS=", "TOW|DIVISION=D3|PLAYERS=113|TEAMS=40"});

    const Lines sent = Sent();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 5),
              (Lines{"GETTOW|DIVISION=DP", "GETTOW|DIVISION=D1", "GETTOW|DIVISION=D2", "GETTOW|DIVISION=D3",
                     "GETTOW|DIVISION=DC"}));
    // One request per place with a club, in the order the replies came.
    const Lines clubs = Starting(Lines(sent.begin() + 5, sent.end()), "GETTEAM");
    Lines expected{"GETTEAM|ID=30", "GETTEAM|ID=20", "GETTEAM|ID=10"};
    for (int i = 0; i < 10; ++i) expected.push_back("GETTEAM|ID=10");
    expected.insert(expected.end(), {"GETTEAM|ID=20", "GETTEAM|ID=40"});
    EXPECT_EQ(clubs, expected);

    // The own club plays in the premiership.
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(Shown(0), (Place{"Surname101", "Tarnwick Rovers", "shirts\\EN\\Tarnwick Rovers_home", "PLYR=101", "TEAM=10"}));
    EXPECT_EQ(Shown(10), (Place{"Away201", "Hollin Bridge United", "shirts\\EN\\Hollin Bridge United_home", "PLYR=201",
                                "TEAM=20"}));

    // Tabs redisplay what the showing took, and ask for nothing.
    mark = world.Mark();
    SendEvent("GroupDivTab", "Div2Tab");
    EXPECT_EQ(Shown(1), (Place{"Surname112", "Tarnwick Rovers", "shirts\\EN\\Tarnwick Rovers_home", "PLYR=112", "TEAM=10"}));
    EXPECT_EQ(Shown(2), kEmpty);
    SendEvent("GroupDivTab", "Div3Tab");
    EXPECT_EQ(Shown(0).shirt, "shirts\\EN\\Fen Dyke Town_home") << "runs of blanks in the club's name";
    SendEvent("GroupDivTab", "Div1Tab");
    for (int n = 0; n < 11; ++n) EXPECT_EQ(Shown(n), kEmpty) << n;
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(TowOnline, AReplyThatCameAfterTheLastShowingIsNotShownForThisOne)
{
    // The last division's reply to an earlier showing arrives once that showing has given up.
    world.Server().Push("TOW|DIVISION=DC|PLAYERS=117|TEAMS=10");
    ASSERT_TRUE(world.StepUntil([] {
        CTOWData& list = GetUserData()->TOW;
        CRecordLock hold(list);
        return !list.Rows.empty();
    }));

    Enter({kFullDP, "TOW|DIVISION=D1|PLAYERS=|TEAMS=", "TOW|DIVISION=D2|PLAYERS=|TEAMS=",
           "TOW|DIVISION=D3|PLAYERS=|TEAMS=", "TOW|DIVISION=DC|PLAYERS=111|TEAMS=30"});
    SendEvent("GroupDivTab", "Div4Tab");
    EXPECT_EQ(Shown(0), (Place{"Surname111", "Marrowgate Athletic", "shirts\\EN\\Marrowgate Athletic_home", "PLYR=111",
                               "TEAM=30"}));
}

TEST_F(TowOnline, PlacesWithoutPlayerOrClubAndRecordsOfNoDivision)
{
    Enter({kFullDP, "TOW|DIVISION=D1|PLAYERS=|TEAMS=", "TOW|DIVISION=D2|PLAYERS=|TEAMS=",
           "TOW|DIVISION=D3|PLAYERS=|TEAMS=", "TOW|DIVISION=DC|PLAYERS=|TEAMS="});
    Leave();

    // The second showing: a record of no division first (dropped, the wait goes on), then a
    // premiership team with gaps.
    Enter({"TOW|DIVISION=DX|PLAYERS=117|TEAMS=10",
           "TOW|DIVISION=DP|PLAYERS=101 0 999 205  116|TEAMS=10 0 30  20 0",
           "TOW|DIVISION=D1|PLAYERS=|TEAMS=", "TOW|DIVISION=D2|PLAYERS=|TEAMS=",
           "TOW|DIVISION=D3|PLAYERS=|TEAMS=", "TOW|DIVISION=DC|PLAYERS=|TEAMS="});
    struct Case {
        int place;
        Place shown;
        const char* what;
    } cases[] = {
        {0, {"Surname101", "Tarnwick Rovers", "shirts\\EN\\Tarnwick Rovers_home", "PLYR=101", "TEAM=10"}, "full"},
        {1, kEmpty, "player and club 0"},
        {2, {"Unknown", "Marrowgate Athletic", "shirts\\EN\\Marrowgate Athletic_home", "", ""}, "player not in the table"},
        // A run of blanks is one separator: 205 plays for 20 and 116 for 0.
        {3, {"Away205", "Hollin Bridge United", "shirts\\EN\\Hollin Bridge United_home", "PLYR=205", "TEAM=20"},
         "after a double blank"},
        {4, {"Surname116", "Unknown", "shirts\\Unknown", "PLYR=116", "TEAM=0"}, "club 0"},
        {5, kEmpty, "past the end of the lists, after a full team was shown"},
        {10, kEmpty, "last place"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.place), c.shown) << c.what;
    for (int n = 0; n < 11; ++n) EXPECT_NE(*Own("TOWName" + IntToString(n))->GetText(), "Surname117");
    EXPECT_EQ(g_TowSlotFilled[0][2], 1);
    EXPECT_EQ(g_TowSlotFilled[0][4], 1);
    EXPECT_EQ(g_TowSlotFilled[0][5], 0);

    // Clubs 0 ask for nothing.
    EXPECT_EQ(Starting(Sent(), "GETTEAM"), (Lines{"GETTEAM|ID=10", "GETTEAM|ID=30", "GETTEAM|ID=20"}));
}

TEST_F(TowOnline, LongNamesAreCutToTheirBoxesWithAnEllipsis)
{
    world.Server().Push(std::string("TEAM|ID=50|NAME=") + kLongClub + "|NATIONALITY=EN|DIVISION=DP");
    ASSERT_TRUE(world.StepUntil([] { return FindTeam("50") != nullptr; }));
    Enter({"TOW|DIVISION=DP|PLAYERS=118 101|TEAMS=50 0", "TOW|DIVISION=D1|PLAYERS=|TEAMS=",
           "TOW|DIVISION=D2|PLAYERS=|TEAMS=", "TOW|DIVISION=D3|PLAYERS=|TEAMS=", "TOW|DIVISION=DC|PLAYERS=|TEAMS="});
    FindObject("TeamOfWeekScr")->Redraw();
    struct Case {
        const char* widget;
        std::string whole;
        bool cut;
    } cases[] = {{"TOWName0", kLongSurname, true},
                 {"TOWTeamName0", kLongClub, true},
                 {"TOWName1", "Surname101", false},
                 {"TOWTeamName1", "Unknown", false}};
    for (const Case& c : cases) {
        auto* text = dynamic_cast<CTextObject*>(Own(c.widget));
        ASSERT_NE(text, nullptr) << c.widget;
        EXPECT_EQ(*text->GetText(), c.whole) << c.widget << ": the held text stays whole";
        EXPECT_TRUE(text->GetDrawnExtent().m_Drawn) << c.widget;
        EXPECT_FALSE(text->TextRunsOver()) << c.widget << " drawn over " << text->GetDrawnExtent().m_Left << ".."
                                           << text->GetDrawnExtent().m_Right << " in " << text->GetWidth();
        auto* fitted = dynamic_cast<CFitText*>(text);
        ASSERT_NE(fitted, nullptr) << c.widget << " draws its text whole";
        const std::string shown = fitted->GetFittedText();
        if (!c.cut) {
            EXPECT_EQ(shown, c.whole) << c.widget;
            continue;
        }
        ASSERT_GT(shown.size(), 3u) << c.widget;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.widget << ": " << shown;
        EXPECT_EQ(c.whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << c.widget << ": " << shown;
    }
    EXPECT_EQ(Shown(0).nameLink, "PLYR=118") << "the cut name still opens the player";
}

TEST_F(TowOnline, OpensOnTheOwnDivisionAndDrawsWhenTheServerStaysSilent)
{
    struct Case {
        const char* code;
        const char* name;  // as the TEAM command stores it
        int tab;
    } cases[] = {{"D2", "2ND DIVISION", 2}, {"D3", "3RD DIVISION", 3}, {"DC", "CONFERENCE", 4},
                 {"XY", "", 4}, {"D1", "1ST DIVISION", 1}};
    SetWaitLimitForTests(150);
    for (const Case& c : cases) {
        std::string line = gameworld::TeamLine("10");
        line.replace(line.find("DIVISION=DP"), 11, std::string("DIVISION=") + c.code);
        world.Server().Push(line);
        ASSERT_TRUE(world.StepUntil([&] {
            CTeamData* club = GetMyTeam();
            CRecordLock hold(*club);
            return club->DIVISION == c.name;
        })) << c.code;
        // Nothing answers the requests: the showing ends after the wait's bound.
        Enter({});
        EXPECT_EQ(GetCurrentScreenName(), "TeamOfWeekScr");
        EXPECT_EQ(SelectedTab(), c.tab) << c.code;
        EXPECT_EQ(Shown(0), kEmpty) << c.code;
        Leave();
    }
}

TEST(TowOffline, NothingIsAwaitedAndThePlacesStayEmpty)
{
    GameWorld world;
    FindObject("CommonScr")->SetWidth(0);
    g_OfflineMode = 1;
    SwitchScreen("TeamOfWeekScr", "", "");
    world.App().Step(2);
    EXPECT_EQ(GetCurrentScreenName(), "TeamOfWeekScr");
    for (int n = 0; n < 11; ++n) EXPECT_EQ(Shown(n), kEmpty) << n;
    EXPECT_EQ(SelectedTab(), 4) << "no division known offline";
    g_OfflineMode = 0;
}
