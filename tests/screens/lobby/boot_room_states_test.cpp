// The lobby after entry: a preset club from the manager info, Enter in the search boxes, a manager
// info or a greeting that arrives while the boot room is current, and BACK out of a join.
#include "lobby_fixture.h"

namespace {

TestScript ListsAfter(const std::string& info)
{
    return EnteredLobbyScript(info)
        .Expect("GAL")
        .Expect("GAD")
        .Expect("GAC")
        .Send({"AL|PYRA=11,15", "AD|DIV=DP,D1,DX", "AC|CAL=7,8|CAN=Weekday,Weekend"});
}

class LobbyAfterEntry : public LobbyTest {
protected:
    void OpenSearch(TestServer& lobby)
    {
        EnterLobby(lobby);
        Click("MotDOkBut");
        Click("FindBut");
        ASSERT_TRUE(StepUntil([&] { return Label("SLbut") == "Silver I" && Label("STbut") == "ANY"; }));
        ASSERT_TRUE(StepUntil([&] { return Label("SDbut") == "ANY"; }));
    }
};

// The club the manager info presets: the search panel opens on it, a known ID under its name in
// capitals, one the team table lacks as "UNKNOWN" with its number kept.
struct PresetCase {
    const char* name;
    const char* clpr;
    const char* shown;
    int teamId;
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const PresetCase& c)
{
    return out << c.name;
}

class LobbyClubPreset : public LobbyAfterEntry, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(LobbyClubPreset, OpensTheSearchOnThePresetClub)
{
    const PresetCase& c = GetParam();
    TestServer lobby(ListsAfter(std::string("MGIN|ID=7|NAME=Boss|STAT=UNEM|WDST=UP|CLPR=") + c.clpr));
    OpenSearch(lobby);
    EXPECT_EQ(Text("STeamTxt"), c.shown);
    EXPECT_EQ(Text("SNearestTeamTxt"), c.shown);
    EXPECT_EQ(Screen()->GetTeamId(), c.teamId);
    EXPECT_EQ(Text("WorldTxt"), "");
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyClubPreset,
                         ::testing::Values(PresetCase{"None", "0", "", -1}, PresetCase{"Empty", "", "", -1},
                                           PresetCase{"Known", "103", "MARROWGATE ATHLETIC", 103},
                                           PresetCase{"Unknown", "9876", "UNKNOWN", 9876}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyAfterEntry, APresetClubIsWhatTheSearchAsksFor)
{
    TestServer lobby(ListsAfter("MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=105")
                         .Expect("CS|CLID=105|PYRA=11")
                         .Send("CSC"));
    OpenSearch(lobby);
    Click("SearchBut");
    EXPECT_TRUE(lobby.WaitForScriptEnd()) << Requests(lobby).back();
    EXPECT_TRUE(lobby.Unexpected().empty());
    EXPECT_EQ(Text("STeamTxt"), "QUAYLE HARBOUR");
}

// Enter in either search box puts the nearest club into the club box and beside it.
struct EnterCase {
    const char* name;
    const char* typed;       // into "STeamTxt"
    const char* enterIn;     // the box Return is pressed in
    const char* clubBox;     // "STeamTxt" after Enter
    const char* nearest;     // "SNearestTeamTxt" after Enter
    int teamId;
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const EnterCase& c)
{
    return out << c.name;
}

class LobbyEnterKey : public LobbyAfterEntry, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(LobbyEnterKey, PutsTheNearestClubInTheClubBox)
{
    const EnterCase& c = GetParam();
    TestServer lobby(ListsAfter("MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=101"));
    OpenSearch(lobby);
    Click("STeamTxt");
    for (int i = 0; i < 30; ++i) m_App->PressKey(8);
    m_App->TypeText(c.typed);
    if (std::string(c.typed) == "marr") {
        ASSERT_EQ(Text("STeamTxt"), "MARR");  // typed, not yet entered
    }
    Click(c.enterIn);
    m_App->PressKey(13);
    m_App->Step();
    EXPECT_EQ(Text("STeamTxt"), c.clubBox);
    EXPECT_EQ(Text("SNearestTeamTxt"), c.nearest);
    EXPECT_EQ(Screen()->GetTeamId(), c.teamId);
    EXPECT_EQ(Screen()->GetState(), 1);
    EXPECT_FALSE(Screen()->IsSearching());  // Enter looks up; it does not search
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyEnterKey,
    ::testing::Values(EnterCase{"ClubBox", "marr", "STeamTxt", "MARROWGATE ATHLETIC", "MARROWGATE ATHLETIC", 103},
                      EnterCase{"WorldBox", "marr", "WorldTxt", "MARROWGATE ATHLETIC", "MARROWGATE ATHLETIC", 103},
                      EnterCase{"PastTheLastName", "zz", "STeamTxt", "WINDLE FOREST", "WINDLE FOREST", 115},
                      EnterCase{"EmptyClubBox", "", "STeamTxt", "", "", -1},
                      EnterCase{"EmptyFromTheWorldBox", "", "WorldTxt", "", "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A manager info that comes while the boot room is current sets PLAY THE GAME's look at once.
TEST_F(LobbyAfterEntry, ALaterManagerInfoChangesThePlayButton)
{
    const PlayCase cases[] = {
        // Without a club the world counts as down, whatever the lobby says of it.
        {"MGIN|ID=7|NAME=Boss|STAT=UNEM|WDST=UP|CLPR=0", kPlayClosed},
        {"MGIN|ID=7|NAME=Boss|STAT=unem|WDST=UP|CLPR=0", kPlayOpen},
        {"MGIN|ID=7|NAME=Boss|STAT=UNEM|WDST=DOWN|CLPR=0", kPlayClosed},
        {"MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=0", kPlayOpen},
        {"MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=DOWN|CLPR=0", kPlayClosed},
    };
    TestServer lobby(EnteredLobbyScript());
    EnterLobby(lobby);
    Click("MotDOkBut");
    ASSERT_FALSE(PlayDisabled());
    const size_t mark = lobby.Mark();
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.info);
        // Each row turns the look over, so its wait ends only once its line is taken.
        ASSERT_NE(PlayDisabled(), c.look.disabled);
        lobby.Push(c.info);
        ASSERT_TRUE(StepUntil([&] { return PlayColour(0) == c.look.normal && PlayDisabled() == c.look.disabled; }));
        EXPECT_EQ(PlayColour(1), c.look.over);
        EXPECT_EQ(PlayColour(2), c.look.pressed);
        EXPECT_EQ(Screen()->GetState(), 0);
        EXPECT_TRUE(Visible("PlayBut"));
    }
    // Taken as it came: no new introduction, no new message of the day.
    m_App->Step(5);
    const auto lines = lobby.Lines();
    for (size_t i = mark; i < lines.size(); ++i) EXPECT_TRUE(KeepAlive().Matches(lines[i])) << lines[i];
}

// A greeting while the boot room is current changes no screen, does not enter it again, and
// holds the message of the day back for one frame.
TEST_F(LobbyAfterEntry, AGreetingWhileCurrentWaitsAFrameAndChangesNothing)
{
    TestServer lobby(EnteredLobbyScript());
    EnterLobby(lobby);
    Click("MotDOkBut");
    ASSERT_FALSE(Visible("MotD"));
    const size_t mark = lobby.Mark();

    lobby.Push("GDAY");
    lobby.Push("MOTD|MSG=Second^^message");
    CUserData* store = GetUserData();
    ASSERT_TRUE(WaitUntil([&] {
        bool greeted, queued;
        {
            CRecordLock hold(store->MetaClientMovement);
            greeted = store->MetaClientMovement.GoodDay;
        }
        {
            CRecordLock hold(store->MetaMOTD);
            queued = !store->MetaMOTD.Rows.empty();
        }
        return greeted && queued;
    }));
    m_App->Step();
    {
        CRecordLock hold(store->MetaClientMovement);
        EXPECT_FALSE(store->MetaClientMovement.GoodDay);
    }
    EXPECT_EQ(m_App->CurrentScreen(), "BootRoomScr");
    EXPECT_FALSE(Visible("MotD")) << "the message waits for the next frame";
    m_App->Step();
    EXPECT_TRUE(Visible("MotD"));
    EXPECT_EQ(MessageLines(), (std::vector<std::string>{"Hello", "World", "Second", "message"}));
    EXPECT_EQ(Screen()->GetState(), 0);
    EXPECT_EQ(m_App->CurrentScreen(), "BootRoomScr");
    m_App->Step(3);
    const auto lines = lobby.Lines();
    for (size_t i = mark; i < lines.size(); ++i) EXPECT_TRUE(KeepAlive().Matches(lines[i])) << lines[i];
}

// BACK while a join is under way goes back one panel at a time, keeping the search entries.
TEST_F(LobbyAfterEntry, BackFromAJoinUnderWayReturnsToTheSearchPanel)
{
    constexpr const char* kRow =
        "CSR|CLID=103|WDID=5|WDNO=12|WDNM=Alpha|PYRA=11|LGID=|DIV=2|LPOS=|DPOS=3|CAL=7|POP=45|BUDG=2599";
    TestServer lobby(ListsAfter(kBossInfo).Expect("CS|PYRA=11|WDNM=Alpha").Send({kRow, "CSC"}).Expect("JC|CLID=103|WDID=5"));
    OpenSearch(lobby);
    TypeInto("WorldTxt", "Alpha");
    Click("SearchBut");
    ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
    Click("WorldInfo5|103");
    Click("IAcceptBut");
    ASSERT_EQ(Screen()->GetState(), 2);
    ASSERT_TRUE(lobby.WaitForScriptEnd());
    EXPECT_TRUE(Visible("BackBut"));
    EXPECT_FALSE(Visible("PlayBut"));

    Click("BackBut");
    EXPECT_EQ(Screen()->GetState(), 1);
    EXPECT_TRUE(Visible("SearchPopUp"));
    EXPECT_TRUE(Visible("ResultsPopUp"));
    EXPECT_TRUE(Visible("BackBut"));
    EXPECT_FALSE(Visible("PlayBut"));
    EXPECT_FALSE(Visible("FindBut"));
    // Unlike OK on the message box, BACK re-enters the search panel, which resets its form.
    EXPECT_EQ(Text("WorldTxt"), "");
    EXPECT_EQ(Cells("Available").size(), 5u);  // the one row kept

    Click("BackBut");
    EXPECT_EQ(Screen()->GetState(), 0);
    EXPECT_TRUE(Visible("PlayBut"));
    EXPECT_TRUE(Visible("FindBut"));
    EXPECT_FALSE(Visible("SearchPopUp"));
    EXPECT_FALSE(Visible("BackBut"));
}

} // namespace
