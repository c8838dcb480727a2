// The frame's club pop-up against the scripted game server: requests, header texts, shirts,
// squad rows with their command ids, the stadium wait, the credits page and the friendly.
#include "popup_fixture.h"
#include "screens/frame/view_club.h"
#include "support/recording_object.h"
#include "ui/data_text.h"
#include "ui/static_graphic.h"

namespace {

// Builds the scripted server for club 7 on top of the login chain. The manager argument goes into
// the club's MANAGER field, and only "12" matches the scripted GETMANAGER reply; tests pass "0" to
// check that no manager request is sent. The stadium reply carries two records, with id 9 ahead of
// the asked-for id 5. The second player has empty GOALS and TGOALS and a lower-case "y" EU status,
// which the rows show as 0 and a cross.
TestScript ClubServer(const std::string& manager = "12")
{
    // The PLAYERS text ends in a space, and the Exact GETPLAYER match repeats it, so the client
    // must send the list exactly as the club record gave it.
    return LoginChain()
        .Respond(Exact("GETTEAM|ID=7"),
                 {"TEAM|ID=7|MANAGER=" + manager +
                  "|NAME=Hollin Bridge United|NATIONALITY=EN|STADIUM=5|DIVISION=D1|CHAIRMAN=Sir Reg|"
                  "FORMATION=442|PLAYERS=7001 7002 "})
        .Respond(Exact("GETMANAGER|ID=12"), {"MANAGER|ID=12|TEAM=7|NAME=Dee Boss"})
        // Another club's stadium first: it stays for whoever asked for it.
        .Respond(Exact("GETSTADIUM|ID=5"), {"STADIUM|ID=9|NAME=Other Ground|CAPACITY=12",
                                            "STADIUM|ID=5|NAME=Bridge Park|CAPACITY=31"})
        .Respond(Exact("GETPLAYER|ID=7001 7002 "),
                 {PlayerTable({"ID=7001|TEAM=7|NAME=Adam Ashby|SQUAD_NUMBER=1|POSITION=GK|SKILL=70|FORM=5|"
                               "CONDITION=90|GOALS=3|TGOALS=2|EU_STATUS=Y",
                               "ID=7002|TEAM=7|NAME=Harry Brennan|SQUAD_NUMBER=4|POSITION=D C|SKILL=64|FORM=7|"
                               "CONDITION=80|GOALS=|TGOALS=|EU_STATUS=y"})});
}

class ViewClubTest : public PopupTest {
protected:
    // Opens the pop-up with the same CMDID event a "TEAM=" cell would send, then runs one app
    // step; every test reads the results straight after this.
    void Open(const std::string& id)
    {
        SendEvent("CMDID", "TEAM=" + id);
        app->Step();
    }
    // The squad rows as text, one "a|b|c|d|e|f|picture" per row.
    std::vector<std::string> Rows() const
    {
        // Each squad row is seven children: six text cells and the EU picture. The loop condition
        // drops any partial group at the end.
        std::vector<std::string> rows;
        CScreenObject* list = app->Object("VCPlayerList");
        for (int i = 0; i + 7 <= list->GetChildCount(); i += 7) {
            std::string row;
            // Every one of the six texts is followed by "|", so the picture word comes straight
            // after the sixth cell's bar.
            for (int k = 0; k < 6; ++k) row += *list->GetChild(i + k)->GetText() + "|";
            // The EU cell's picture as drawn: green tick, red cross.
            CScreenObject* eu = list->GetChild(i + 6);
            // Reads one back-buffer pixel inside the EU cell and masks it to its low 24 bits.
            // 0x00C000 reads as "tick", 0xC00000 as "cross", and any other colour as "?".
            const uint32_t pixel = app->BackBufferPixel(eu->GetX() + 20, eu->GetY() + 2).m_Value & 0xFFFFFFu;
            row += pixel == 0x00C000u ? "tick" : pixel == 0xC00000u ? "cross" : "?";
            rows.push_back(row);
        }
        return rows;
    }
    // This is a raw child index, so with seven cells per row, index 1 is row 0's name cell and
    // index 8 is row 1's name cell.
    CScreenObject* Cell(int index) const { return app->Object("VCPlayerList")->GetChild(index); }
};

TEST_F(ViewClubTest, AClubWithItsManagerStadiumAndSquad)
{
    LogIn(ClubServer());
    if (HasFatalFailure()) return;
    const size_t mark = Mark();
    Open("7");
    // Requests go out in this order: club, manager, stadium, then the squad's players.
    EXPECT_EQ(SentSince(mark),
              (Lines{"GETTEAM|ID=7", "GETMANAGER|ID=12", "GETSTADIUM|ID=5", "GETPLAYER|ID=7001 7002 "}));
    EXPECT_TRUE(Visible("ViewClubScr"));
    // A capacity of 31 shows as "31,000", and division D1 shows as "1ST DIVISION".
    const std::pair<const char*, const char*> texts[] = {
        {"VCTeamName", "Hollin Bridge United"}, {"VCStadName", "Bridge Park"}, {"VCCapacity", "31,000"},
        {"VCFormation", "442"}, {"VCDivision", "1ST DIVISION"}, {"VCChairman", "Sir Reg"},
        {"VCManager", "Dee Boss"}};
    for (const auto& [name, text] : texts) EXPECT_EQ(TextOf(name), text) << name;
    EXPECT_EQ(dynamic_cast<CStaticGraphic*>(app->Object("HomeShirt"))->GetGraphicName(),
              "shirts\\EN\\Hollin Bridge United_home");

    // The position "D C" keeps only its first word. The fifth column is GOALS plus TGOALS: 3 plus
    // 2 gives 5, and empty fields give 0.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Adam Ashby|GK|70|5|5|tick", "4|Harry Brennan|D|64|7|0|cross"}));
    // Cell names are the column's prefix plus the row index. Name cells carry "PLYR=" plus the
    // player's ID.
    EXPECT_EQ(Cell(0)->GetName(), "VCSquadNo0");
    EXPECT_EQ(Cell(8)->GetName(), "VCName1");
    EXPECT_EQ(Cell(1)->GetCommandId(), "PLYR=7001");
    EXPECT_EQ(Cell(8)->GetCommandId(), "PLYR=7002");
    CUserData* store = GetUserData();
    // The stadium store is read under its record lock.
    CRecordLock hold(store->Stadium);
    ASSERT_EQ(store->Stadium.Rows.size(), 1u);
    // The pop-up took the id 5 record it asked for and left the id 9 record, which arrived first,
    // in the store.
    EXPECT_EQ(store->Stadium.Rows.front().ID, "9");
}

TEST_F(ViewClubTest, NoManagerSendsNoManagerRequestAndAnEmptySquadShowsNoRows)
{
    // This adds a GETTEAM reply for club 8 to the script. The club-7 replies stay in the script
    // but are never asked for.
    LogIn(ClubServer("0").Respond(Exact("GETTEAM|ID=8"),
                                  {"TEAM|ID=8|MANAGER=0|NAME=Stennick Town|NATIONALITY=EN|STADIUM=5|PLAYERS="}));
    if (HasFatalFailure()) return;
    const size_t mark = Mark();
    Open("8");
    // A MANAGER of 0 sends no GETMANAGER, and an empty PLAYERS sends no GETPLAYER.
    EXPECT_EQ(SentSince(mark), (Lines{"GETTEAM|ID=8", "GETSTADIUM|ID=5"}));
    EXPECT_EQ(TextOf("VCManager"), "No Manager");
    EXPECT_EQ(TextOf("VCTeamName"), "Stennick Town");
    EXPECT_TRUE(Rows().empty());
}

// The goals column is clamped to int. INT_MAX plus 1 stays 2147483647, INT_MIN plus -1 stays
// -2147483648, and an out-of-range 99999999999 plus 9 gives INT_MAX.
TEST_F(ViewClubTest, GoalsAtTheEndsOfAnIntAddUpWithoutOverflow)
{
    // This shared middle of each player line begins and ends with "|", so it splices between
    // SQUAD_NUMBER and GOALS.
    const std::string player = "|TEAM=8|POSITION=GK|SKILL=1|FORM=1|EU_STATUS=Y|";
    LogIn(ClubServer("0")
              .Respond(Exact("GETTEAM|ID=8"), {"TEAM|ID=8|MANAGER=0|NAME=Stennick Town|NATIONALITY=EN|STADIUM=5|"
                                               "PLAYERS=8001 8002 8003 "})
              .Respond(Exact("GETPLAYER|ID=8001 8002 8003 "),
                       {PlayerTable({"ID=8001|NAME=Al|SQUAD_NUMBER=1" + player + "GOALS=2147483647|TGOALS=1",
                                     "ID=8002|NAME=Bo|SQUAD_NUMBER=2" + player + "GOALS=-2147483648|TGOALS=-1",
                                     "ID=8003|NAME=Cy|SQUAD_NUMBER=3" + player + "GOALS=99999999999|TGOALS=9"})}));
    if (HasFatalFailure()) return;
    Open("8");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|Al|GK|1|1|2147483647|tick", "2|Bo|GK|1|1|-2147483648|tick",
                                                "3|Cy|GK|1|1|2147483647|tick"}));
}

TEST_F(ViewClubTest, TheCreditsPageAsksNothing)
{
    LogIn();
    if (HasFatalFailure()) return;
    const size_t mark = Mark();
    // The credits id sends no request and fills the pop-up from fixed text.
    Open(CViewClubScreen::kCreditsId);
    EXPECT_EQ(SentSince(mark), Lines{});
    EXPECT_EQ(TextOf("VCTeamName"), "Kelvor Studios");
    EXPECT_EQ(TextOf("VCManager"), "");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    // The credits rows leave cells three to five empty and draw the cross picture. Their cells
    // carry no command id.
    EXPECT_EQ(rows[0], "1|Tarnwick Developers|Client programming||||cross");
    EXPECT_EQ(Cell(1)->GetCommandId(), "");
}

TEST_F(ViewClubTest, ANameOpensThePlayerAndTheButtonArrangesAFriendly)
{
    LogIn(ClubServer());
    if (HasFatalFailure()) return;
    Open("7");
    ASSERT_EQ(Rows().size(), 2u);

    // A right click on a name cell, as the user makes it.
    CScreenObject* name = Cell(8);
    // The click lands five pixels inside the name cell, so it hits that cell and not its
    // neighbours.
    app->RightClick(name->GetX() + 5, name->GetY() + 5);
    app->Step();
    EXPECT_TRUE(Visible("ShowPlayerScr"));
    EXPECT_EQ(TextOf("PlayerName"), "Harry Brennan");
    // Closing the player view first lets the friendly button take the next event.
    SendEvent("ShowPlayerClose", "LUp");

    // The recording object sits on the bare screen and logs each event it receives as
    // "name:event".
    auto* log = new RecordingObject("FriendlyLog");
    app->Object(kBareScreen)->AddChild(log);
    // Clearing the log leaves only the button's events to count: one team-setting event for club 7
    // and one switch-on event, each exactly once.
    EventLog().clear();
    SendEvent("VCArrangeFriendly", "LUp");
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "FriendlyLog:FriendlyPopup=Setteam=7"), 1);
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "FriendlyLog:FriendlyPopup=ON"), 1);
}

TEST_F(ViewClubTest, WithoutTheStadiumReplyTheFirstStadiumHeldIsTaken)
{
    // The script has no GETSTADIUM reply, so the stadium request is never answered.
    LogIn(LoginChain().Respond(Exact("GETTEAM|ID=7"),
                               {"TEAM|ID=7|MANAGER=0|NAME=Hollin Bridge United|NATIONALITY=EN|STADIUM=5|PLAYERS="}));
    if (HasFatalFailure()) return;
    // Caps the wait for the missing stadium reply so each Open gives up and goes on.
    SetWaitLimitForTests(300);
    {
        CUserData* store = GetUserData();
        CRecordLock hold(store->Stadium);
        store->Stadium.Rows.push_back({"9", "Other Ground", "12"});
    }
    Open("7");
    // With no reply, the first stadium record held is shown and taken out of the store. The second
    // Open therefore finds nothing and leaves name and capacity empty.
    EXPECT_EQ(TextOf("VCStadName"), "Other Ground");
    Open("7");
    EXPECT_EQ(TextOf("VCStadName"), "");  // none left
    EXPECT_EQ(TextOf("VCCapacity"), "");
}

// Offline the pop-ups read the own club's local copies; nothing else is known.
TEST(ViewClubOffline, TheOwnClubFromTheLocalCopiesAndOtherClubsAndPlayersEmpty)
{
    // The club name and manager name checked below are not set here; they come from the harness's
    // local copies. Only the fields this test needs are filled in g_MyTeam.
    AppHarness app(PopupAppOptions());
    g_MyTeam.MANAGER = "123";
    g_MyTeam.FORMATION = "442";
    g_MyTeam.PLAYERS = "1001";
    CPlayerData* keeper = MakeRecord<CPlayerData>("1001");
    keeper->ID = "1001";
    keeper->TEAM = "101";
    keeper->NAME = "Adam Ashby";
    keeper->SQUAD_NUMBER = "1";
    keeper->POSITION2 = "GK";
    // The player record is keyed by its numeric ID in the club's player map.
    g_MyTeam.Players[1001] = keeper;
    WorkOffline(app);

    auto text = [](const char* name) { return *FindObject(name)->GetText(); };
    SendEvent("CMDID", "TEAM=101");
    EXPECT_EQ(text("VCTeamName"), "Tarnwick Rovers");
    EXPECT_EQ(text("VCManager"), "Ann Boss");
    EXPECT_EQ(text("VCFormation"), "442");
    // One squad row is seven cells, here the one local player.
    EXPECT_EQ(FindObject("VCPlayerList")->GetChildCount(), 7);
    EXPECT_EQ(*FindObject("VCPlayerList")->GetChild(1)->GetText(), "Adam Ashby");

    // A club other than the own one has no offline data, so the pop-up shows an empty name and no
    // cells.
    SendEvent("CMDID", "TEAM=102");
    EXPECT_EQ(text("VCTeamName"), "");
    EXPECT_EQ(FindObject("VCPlayerList")->GetChildCount(), 0);

    SendEvent("CMDID", "PLYR=1001");
    EXPECT_EQ(text("PlayerName"), "Adam Ashby");
    // The player view's position text comes from POSITION2 of the local record.
    EXPECT_EQ(text("InfoText5R"), "GK");
    // An ID with no local record leaves the player view empty.
    SendEvent("CMDID", "PLYR=55");
    EXPECT_EQ(text("PlayerName"), "");
    // The offline flag is global, so it is cleared to keep later tests online.
    g_OfflineMode = 0;
}

} // namespace
