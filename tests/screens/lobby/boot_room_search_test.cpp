// The club search: the level, division and calendar lists, the search request built from the
// panel, the result rows and the information box, and joining a club.
#include "lobby_fixture.h"

#include <algorithm>

namespace {

// Entry, then FIND A NEW CLUB answered with the three lists.
TestScript ListsScript()
{
    // Entry, then the answers to the three list requests in one send: levels 11 and 15, divisions
    // DP, D1 and DX, and calendars 7 and 8 with their names.
    return EnteredLobbyScript()
        .Expect("GAL")
        .Expect("GAD")
        .Expect("GAC")
        .Send({"AL|PYRA=11,15", "AD|DIV=DP,D1,DX", "AC|CAL=7,8|CAN=Weekday,Weekend"});
}

// Shown in the tests below as the club in world 12 at level "Silver I". Its DIV 2 shows as
// "Division 1", its DPOS 3 as "3rd", and its BUDG 2599 as 2.5M, cut rather than rounded.
constexpr const char* kAlphaRow =
    "CSR|CLID=103|WDID=5|WDNO=12|WDNM=Alpha|PYRA=11|LGID=|DIV=2|LPOS=|DPOS=3|CAL=7|POP=45|BUDG=2599";

class LobbySearchPanel : public LobbyTest {
protected:
    // Enters the lobby, opens the club search and waits for the three lists.
    void OpenSearch(TestServer& lobby)
    {
        // Level 11 shows as "Silver I". The calendar and division lists start at "ANY", and they
        // are waited for separately.
        EnterLobby(lobby);
        Click("MotDOkBut");
        Click("FindBut");
        ASSERT_TRUE(StepUntil([&] { return Label("STbut") == "ANY" && Label("SLbut") == "Silver I"; }));
        ASSERT_TRUE(StepUntil([&] { return Label("SDbut") == "ANY"; }));
    }
    // Steps a list's selection right n times, as the user clicks its arrow.
    void StepList(const std::string& list, int n)
    {
        for (int i = 0; i < n; ++i) Click(list + "Rht");
    }
    // Focuses the box, then presses key code 8 forty times, more than any text these tests type,
    // and steps once so the edits take effect.
    void ClearBox(const std::string& box)
    {
        Click(box);
        for (int i = 0; i < 40; ++i) m_App->PressKey(8);
        m_App->Step();
    }
    // The rows that the result list shows: the captions of each row's five cells.
    std::vector<std::vector<std::string>> ShownRows() const
    {
        std::vector<std::vector<std::string>> rows;
        const std::vector<std::string> cells = Cells("Available");
        // Groups the cells five to a row and drops a short tail. For example, 25 cells give five
        // rows and 7 cells give one.
        for (size_t i = 0; i + 5 <= cells.size(); i += 5) rows.push_back({cells.begin() + long(i), cells.begin() + long(i) + 5});
        return rows;
    }
};

TEST_F(LobbySearchPanel, FindAsksForTheListsAndLabelsEveryCode)
{
    TestServer lobby(ListsScript());
    OpenSearch(lobby);
    EXPECT_EQ(Requests(lobby), (std::vector<std::string>{"IAM|MID=Fred", "MOTD", "GAL", "GAD", "GAC"}));
    // State 1 is the search panel. The tests below use 0 for the main panel and 2 while a join is
    // pending.
    EXPECT_EQ(Screen()->GetState(), 1);
    EXPECT_TRUE(Visible("SearchPopUp"));
    EXPECT_TRUE(Visible("BackBut"));
    EXPECT_FALSE(Visible("PlayBut"));
    EXPECT_FALSE(Visible("SideScaff"));

    // Each list wraps around. The level list has no "ANY", so "Silver I" (11) and "Bronze I I I"
    // (15) alternate. DX has no name, so its code is shown.
    const std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
        {"SLbut", {"Silver I", "Bronze I I I", "Silver I"}},
        {"SDbut", {"ANY", "Premier Division", "Division 1", "DX", "ANY"}},
        {"STbut", {"ANY", "Weekday", "Weekend", "ANY"}},
    };
    for (const auto& [list, labels] : lists) {
        // Each list starts at the first label and is stepped once for each label after it.
        std::vector<std::string> seen = {Label(list)};
        for (size_t i = 1; i < labels.size(); ++i) {
            StepList(list, 1);
            seen.push_back(Label(list));
        }
        EXPECT_EQ(seen, labels) << list;
    }

    Click("BackBut");
    EXPECT_EQ(Screen()->GetState(), 0);
    EXPECT_TRUE(Visible("PlayBut"));
    EXPECT_FALSE(Visible("SearchPopUp"));
}

TEST_F(LobbySearchPanel, EveryListValueStandsBetweenItsArrows)
{
    TestServer lobby(EnteredLobbyScript()
                         .Expect("GAL")
                         .Expect("GAD")
                         .Expect("GAC")
                         .Send({"AL|PYRA=11,15,13", "AD|DIV=DP,D1,DX",
                                "AC|CAL=7,8|CAN=Weekday evenings,Weekend afternoons"}));
    OpenSearch(lobby);
    // Counts the two long names so that the test fails if the loop never reached them. Four steps
    // per list pass "Premier Division" once in SDbut and "Weekday evenings" once in STbut.
    int looked = 0;
    for (const char* list : {"SLbut", "SDbut", "STbut"}) {
        auto* cycler = dynamic_cast<CListButton*>(Widget(list));
        ASSERT_NE(cycler, nullptr) << list;
        for (int step = 0; step < 4; ++step) {
            // The drawn extent comes from the last draw, so a redraw is needed before each step's
            // label is measured.
            Screen()->Redraw();
            CTextObject* label = cycler->GetLabel();
            const auto& e = label->GetDrawnExtent();
            ASSERT_TRUE(e.m_Drawn) << list;
            // The label's drawn left and right edges in screen coordinates must lie between the
            // left arrow's right edge and the right arrow's left edge.
            const int left = label->GetX() + e.m_Left, right = label->GetX() + e.m_Right;
            const CScreenObject* leftArrow = cycler->FindChild(std::string(list) + "Lft");
            const CScreenObject* rightArrow = cycler->FindChild(std::string(list) + "Rht");
            ASSERT_NE(leftArrow, nullptr);
            ASSERT_NE(rightArrow, nullptr);
            const std::string shown = *label->GetText();
            EXPECT_GE(left, leftArrow->GetX() + leftArrow->GetWidth()) << list << " \"" << shown << "\"";
            EXPECT_LE(right, rightArrow->GetX()) << list << " \"" << shown << "\"";
            EXPECT_FALSE(label->TextRunsOver()) << list << " \"" << shown << "\"";
            looked += shown == "Weekday evenings" || shown == "Premier Division" ? 1 : 0;
            StepList(list, 1);
        }
    }
    EXPECT_EQ(looked, 2) << "the long names were not looked at";
}

TEST_F(LobbySearchPanel, CodesWithoutANameAreLabelledByTheirCode)
{
    TestServer lobby(EnteredLobbyScript()
                         .Expect("GAL")
                         .Expect("GAD")
                         .Expect("GAC")
                         .Send({"AL|PYRA=99,,15", "AD|DIV=D1", "AC|CAL=7,8,9|CAN=Weekday,,Weekend"})
                         .Expect("CS|CAL=9|PYRA=15"));
    EnterLobby(lobby);
    Click("MotDOkBut");
    Click("FindBut");
    ASSERT_TRUE(StepUntil([&] { return Label("SLbut") == "99" && Label("STbut") == "ANY"; }));
    std::vector<std::string> calendars = {Label("STbut")};
    for (int i = 0; i < 3; ++i) {
        StepList("STbut", 1);
        calendars.push_back(Label("STbut"));
    }
    EXPECT_EQ(calendars, (std::vector<std::string>{"ANY", "Weekday", "8", "Weekend"}));
    StepList("SLbut", 1);
    EXPECT_EQ(Label("SLbut"), "Bronze I I I");
    Click("SearchBut");
    // Ending the script shows that the search line matched what was expected.
    EXPECT_TRUE(lobby.WaitForScriptEnd());
    EXPECT_TRUE(lobby.Unexpected().empty());
    // Looking a code up adds nothing to the tables.
    EXPECT_EQ(g_LevelNames.count("99"), 0u);
}

TEST_F(LobbySearchPanel, SearchRequestCarriesTheChosenFieldsInKeyOrder)
{
    // The fields go out in key order: CAL, CLID, DIV, PYRA, WDNM. The first search is sent before
    // the lists have come, so PYRA is empty.
    TestServer lobby(EnteredLobbyScript()
                         .Expect("GAL")
                         .Expect("GAD")
                         .Expect("GAC")
                         // Searched before the lists came: no level to name.
                         .Expect("CS|PYRA=")
                         .Send({"CSC", "AL|PYRA=11,15", "AD|DIV=DP,D1,DX", "AC|CAL=7,8|CAN=Weekday,Weekend"})
                         .Expect("CS|CAL=7|CLID=103|DIV=D1|PYRA=11|WDNM=Alpha")
                         .Send("CSC")
                         .Expect("CS|PYRA=11")
                         .Send("CSC"));
    EnterLobby(lobby);
    Click("MotDOkBut");
    Click("FindBut");
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching() && Label("SDbut") == "ANY"; }));
    ASSERT_TRUE(StepUntil([&] { return Label("STbut") == "ANY" && Label("SLbut") == "Silver I"; }));

    // Typing shows capitals and the nearest club.
    TypeInto("STeamTxt", "marr");
    EXPECT_EQ(Text("STeamTxt"), "MARR");
    EXPECT_EQ(Text("SNearestTeamTxt"), "MARROWGATE ATHLETIC");
    // The '|' typed inside the world name does not reach the request, which carries WDNM=Alpha.
    TypeInto("WorldTxt", "Al|pha");
    // From "ANY", one calendar step gives Weekday (7) and two division steps give D1.
    StepList("STbut", 1);
    StepList("SDbut", 2);
    Click("SearchBut");
    // The search puts the nearest club's name in the box and takes its id, 103.
    EXPECT_EQ(Text("STeamTxt"), "MARROWGATE ATHLETIC");
    EXPECT_EQ(Screen()->GetTeamId(), 103);
    EXPECT_EQ(Cells("Available").front(), "Searching...");
    // A second press while the rows are coming sends nothing.
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));

    // "ANY" in both lists, no world and no club.
    StepList("STbut", 2);
    StepList("SDbut", 2);
    ClearBox("WorldTxt");
    ClearBox("STeamTxt");
    Click("SearchBut");
    EXPECT_EQ(Screen()->GetTeamId(), -1);
    EXPECT_EQ(Text("SNearestTeamTxt"), "");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    EXPECT_TRUE(lobby.WaitForScriptEnd());
    EXPECT_TRUE(lobby.Unexpected().empty()) << lobby.Unexpected().front();
}

TEST_F(LobbySearchPanel, RowsAreFormattedSortedAndLaidOutFiveAtATime)
{
    // Each row's expected shown division, position, popularity and budget. Budgets run 999 to
    // "999K", 1000 to "1.0M" and 12345 to "12.3M". Popularity 20 gives 1, 21 gives 2, 80 gives 4
    // and 81 gives 5. DIV n shows as "Division n-1", except that 1 gives "Premier" and 5 gives
    // "Conference".
    struct Row {
        std::string fields;  // besides CLID, WDID and the level
        std::string division, position, popularity, budget;
    };
    // Budgets, popularity bounds, division numbers and position suffixes.
    const std::vector<Row> rows = {
        {"DIV=2|DPOS=1|POP=20|BUDG=999", "Division 1", "1st", "1", "\xA3" "999K"},
        {"DIV=2|DPOS=2|POP=21|BUDG=1000", "Division 1", "2nd", "2", "\xA3" "1.0M"},
        {"DIV=3|DPOS=3|POP=80|BUDG=2599", "Division 2", "3rd", "4", "\xA3" "2.5M"},
        {"DIV=4|DPOS=4|POP=81|BUDG=12345", "Division 3", "4th", "5", "\xA3" "12.3M"},
        {"DIV=1|DPOS=11|POP=x|BUDG=", "Premier", "11th", "1", "\xA3K"},
        {"DIV=5|DPOS=12|POP=60|BUDG=x", "Conference", "12th", "3", "\xA3xK"},
        {"DIV=|DPOS=13|POP=40|BUDG=1", "Division -1", "13th", "2", "\xA3" "1K"},
        {"LGID=2|DIV=1|DPOS=21|POP=1", "Division 20", "21st", "1", "\xA3K"},
        {"DIV=2|LPOS=2|DPOS=2", "Division 1", "22nd", "1", "\xA3K"},
        {"DIV=2|DPOS=23", "Division 1", "23rd", "1", "\xA3K"},
        {"DIV=2|DPOS=31", "Division 1", "31st", "1", "\xA3K"},
    };
    std::vector<std::string> lines;
    // Club ids 101 + i let each result be traced back to its row, and world number i becomes the
    // row's second cell.
    for (size_t i = 0; i < rows.size(); ++i)
        lines.push_back("CSR|CLID=" + std::to_string(101 + i) + "|WDID=9|WDNO=" + std::to_string(i) +
                        "|WDNM=W|PYRA=15|" + rows[i].fields);
    lines.push_back("CSC");
    TestScript script = ListsScript().Expect("CS|PYRA=11");
    for (const std::string& line : lines) script.Send(line);
    // A second search on the same level is answered with CSC alone.
    TestServer lobby(script.Expect("CS|PYRA=11").Send("CSC"));
    OpenSearch(lobby);
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));

    const auto& results = Screen()->GetSearchResults();
    ASSERT_EQ(results.size(), rows.size());
    for (const CMetaClubSearchResultRecord& result : results) {
        // The results come back in sorted order, so each one is matched to its row by club id.
        const Row& row = rows[size_t(std::stoi(result.CLID) - 101)];
        SCOPED_TRACE(row.fields);
        EXPECT_EQ(result.Division, row.division);
        EXPECT_EQ(result.Position, row.position);
        EXPECT_EQ(result.POP, row.popularity);
        EXPECT_EQ(result.BUDG, row.budget);
    }
    // Sorted by division text, arrival order kept among equals; only five rows shown.
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{
                               {"Brackley Heath", "5", "", "Bronze I I I", "INFO"},
                               {"Oswin Park Rangers", "6", "", "Bronze I I I", "INFO"},
                               {"Tarnwick Rovers", "0", "", "Bronze I I I", "INFO"},
                               {"Hollin Bridge United", "1", "", "Bronze I I I", "INFO"},
                               {"Dunraven Albion", "8", "", "Bronze I I I", "INFO"},
                           }));
    EXPECT_EQ(Widget("Available")->GetChild(2)->GetName(), "0");
    // The first row's INFO cell is named after world 9 and club 106, that is row 5.
    EXPECT_EQ(Widget("Available")->GetChild(4)->GetName(), "WorldInfo9|106");

    // A row after the end of the search is laid out with the others.
    lobby.Push("CSR|CLID=116|WDID=9|WDNO=99|WDNM=W|PYRA=11|DIV=5|DPOS=1|POP=99|BUDG=5");
    ASSERT_TRUE(StepUntil([&] { return Screen()->GetSearchResults().size() == rows.size() + 1; }));
    ASSERT_TRUE(StepUntil([&] { return ShownRows().size() == 5 && ShownRows()[1][1] == "99"; }));
    EXPECT_EQ(ShownRows()[1][0], "Calder Mill");

    // A search that finds nothing says so.
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    EXPECT_EQ(Cells("Available"), (std::vector<std::string>{"No clubs found", "", "", "", ""}));
}

TEST_F(LobbySearchPanel, InfoShowsTheClubAndAcceptAsksToJoinIt)
{
    // After each join answer the client greets the lobby again with an empty PASS, whatever the
    // result.
    TestServer lobby(ListsScript()
                         .Expect("CS|PYRA=11")
                         .Send({kAlphaRow, "CSC"})
                         .Expect("JC|CLID=103|WDID=5")
                         .Send("JCR|RSLT=-1|CLID=103|WDID=5")
                         .Expect("IAM|MID=Fred|PASS=")
                         .Expect("JC|CLID=103|WDID=5")
                         .Send("JCR|RSLT=0|CLID=103|WDID=5")
                         .Expect("IAM|MID=Fred|PASS=")
                         .Expect("JC|CLID=103|WDID=5")
                         .Send("JCR|RSLT=1|CLID=103|WDID=5")
                         .Expect("IAM|MID=Fred|PASS="));
    OpenSearch(lobby);
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    EXPECT_EQ(ShownRows(), (std::vector<std::vector<std::string>>{
                               {"Marrowgate Athletic", "12", "", "Silver I", "INFO"}}));

    // Each join result code with the message the box must show for it.
    const std::vector<std::pair<std::string, std::string>> results = {
        {"-1", "Your attempt to join a world failed due to the rejoin rule"},
        {"0", "Your attempt to join a world failed"},
        {"1", "Your attempt to join a world was successful"},
    };
    for (const auto& [result, text] : results) {
        SCOPED_TRACE(result);
        Click("WorldInfo5|103");
        EXPECT_TRUE(Visible("InfoPopUp"));
        EXPECT_EQ(Text("ITeamTxt"), "Marrowgate Athletic");
        EXPECT_EQ(Text("IWorldTxt"), "Alpha");
        EXPECT_EQ(Text("IDivisionTxt"), "Division 1");
        EXPECT_EQ(Text("IPositionTxt"), "3rd");
        EXPECT_EQ(Text("IBudgetTxt"), "\xA3" "2.5M");

        // While the join is pending, the box has no title and no OK, and the screen is in state 2.
        Click("IAcceptBut");
        EXPECT_FALSE(Visible("InfoPopUp"));
        EXPECT_EQ(MessageLines(), std::vector<std::string>{"Attempting to join ..."});
        EXPECT_EQ(Text("MotdBoxName"), "");
        EXPECT_FALSE(Visible("MotDOkBut"));
        EXPECT_EQ(Screen()->GetState(), 2);

        ASSERT_TRUE(StepUntil([&] { return MessageLines() == std::vector<std::string>{text}; }));
        EXPECT_EQ(Text("MotdBoxName"), "Join Club Result");
        EXPECT_TRUE(Visible("MotDOkBut"));
        Click("MotDOkBut");
        // Only a successful join returns to the main panel. A failed one goes back to the search
        // panel with its rows.
        if (result == "1") {
            EXPECT_EQ(Screen()->GetState(), 0);
            EXPECT_TRUE(Visible("PlayBut"));
        } else {
            // Back to the search panel with its rows.
            EXPECT_EQ(Screen()->GetState(), 1);
            EXPECT_TRUE(Visible("ResultsPopUp"));
        }
    }
    EXPECT_TRUE(lobby.WaitForScriptEnd());
    EXPECT_TRUE(lobby.Unexpected().empty());
}

TEST_F(LobbySearchPanel, CancelClosesTheInfoBox)
{
    TestServer lobby(ListsScript().Expect("CS|PYRA=11").Send({kAlphaRow, "CSC"}));
    OpenSearch(lobby);
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    Click("WorldInfo5|103");
    Click("ICancelBut");
    EXPECT_FALSE(Visible("InfoPopUp"));
    EXPECT_TRUE(Visible("ResultsPopUp"));
    // Cancel sends nothing, so the last request is still the search.
    EXPECT_EQ(Requests(lobby).back(), "CS|PYRA=11");
}

} // namespace

TEST_F(LobbySearchPanel, AfterAJoinTheRedirectSaysItIsConnectingUntilTheGameServerAnswers)
{
    LoginDialogue login;
    login.password = kLobbyPassword;
    // The game server takes the manager's greeting and says nothing more.
    TestServer game(login.Build().Respond(KeepAlive(), {}).Expect("IAM|MID=Fred|PASS=tok"));
    TestServer lobby(ListsScript()
                         .Expect("CS|PYRA=11")
                         .Send({kAlphaRow, "CSC"})
                         .Expect("JC|CLID=103|WDID=5")
                         .Send("JCR|RSLT=1|CLID=103|WDID=5")
                         .Expect("IAM|MID=Fred|PASS=")
                         .Send("CLGO|IP=127.0.0.1|PORT=" + std::to_string(game.Port()) + "|PASS=tok"));
    OpenSearch(lobby);
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    Click("WorldInfo5|103");
    Click("IAcceptBut");

    const auto greeted = [&] {
        const std::vector<std::string> asked = Requests(game);
        return std::find(asked.begin(), asked.end(), "IAM|MID=Fred|PASS=tok") != asked.end();
    };
    ASSERT_TRUE(StepUntil(greeted));
    // Not the join's answer with its OK: the box tells what is going on and waits.
    EXPECT_EQ(Text("MotdBoxName"), "Play Game Result");
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Connecting to game "});
    EXPECT_FALSE(Visible("MotDOkBut"));

    // No hello within a wait: the box says so and can be closed.
    SetWaitLimitForTests(200);
    ASSERT_TRUE(StepUntil([&] { return Visible("MotDOkBut"); }));
    SetWaitLimitForTests(30000);
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Connect to game failed  The server did not answer"});
    EXPECT_EQ(m_App->CurrentScreen(), "BootRoomScr");
}

TEST_F(LobbySearchPanel, TheGreetingLinesStayAboveTheSearchBox)
{
    TestServer lobby(ListsScript());
    OpenSearch(lobby);
    const CScreenObject* box = Widget("SearchBox");
    ASSERT_TRUE(box->IsVisible());
    for (const char* line : {"Welcome", "CManH"}) {
        const CScreenObject* text = Widget(line);
        ASSERT_TRUE(text->IsVisible()) << line;
        // Each greeting line's bottom edge, its top plus its height, must not pass the top of the
        // search box.
        EXPECT_LE(text->GetY() + text->GetHeight(), box->GetY()) << line << " runs into the search box";
    }
}
