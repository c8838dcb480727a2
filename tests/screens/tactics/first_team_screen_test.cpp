// The first-team screen against the scripted game server: its rows and shirts, moving players
// by clicks, the formation arrows, the SETTEAM line and the wait for the own club's answer, the
// question about unsent changes, and what it refuses during a match and offline.
#include "screens/club/first_team_screen.h"
#include "screens/frame/frame_globals.h"
#include "platform/offline.h"
#include "data/offline_copies.h"
#include "ui/menu_button.h"
#include "ui/static_graphic.h"

#include "club_world.h"

#include <set>

namespace {

std::string FirstTeamLine(const std::string& players, const std::string& formation = "532",
                          const std::string& aggression = "3")
{
    return "SETTEAM|AGGRESSION=" + aggression + "|CAPTAIN=105|CORNERSL=107|CORNERSR=106|FORMATION=" + formation +
           "|FREEKICKSD=104|FREEKICKSF=110|FREEKICKSM=108|PENALTIES=109 110 111 108 107 |PLAYERS=" + players +
           "|STYLE=DE";
}

// Each ID followed by one blank, as the screen writes the line-up.
std::string Places(const std::vector<int>& ids)
{
    std::string out;
    for (int id : ids) out += std::to_string(id) + " ";
    return out;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> out;
    for (int id = first; id <= last; ++id) out.push_back(id);
    return out;
}

unsigned OwnTeamReplies()
{
    CGeneralData& general = GetUserData()->General;
    CRecordLock hold(general);
    return general.MyTeamReplies;
}

struct FirstTeamWorld : ClubWorld {
    explicit FirstTeamWorld(const WorldOptions& options = WorldOptions()) : ClubWorld(options)
    {
        if (ok) Open("FirstTeamScr");
    }
    CFirstTeamScreen* Screen() { return dynamic_cast<CFirstTeamScreen*>(GetCurrentScreen()); }
    // Cell col (0 to 6) of row of a list.
    CScreenObject* Cell(const std::string& list, int row, int col)
    {
        return Find(list)->GetChild(row * 7 + col);
    }
    std::string CellText(const std::string& list, int row, int col) { return *Cell(list, row, col)->GetText(); }
    // What the user sees inside a cell's border.
    uint32_t CellColour(const std::string& list, int row, int col)
    {
        CScreenObject* cell = Cell(list, row, col);
        return App().BackBufferPixel(cell->GetX() + 3, cell->GetY() + 3).m_Value & 0xFFFFFFu;
    }
    Lines SetTeams(size_t mark) { return Requests(SentSince(mark), "SETTEAM"); }
    // A TEAM line pushed by the server: the own club's, or the first one of another club;
    // returns once the store has it.
    void PushTeam(const std::string& club)
    {
        const unsigned before = OwnTeamReplies();
        Push(TeamLine(club, SquadIds(17)), [&] {
            return club == "10" ? OwnTeamReplies() != before : GetUserData()->TeamList.Find(club) != nullptr;
        });
        App().Step();
    }
    std::vector<int> LineUp() { return std::vector<int>(Screen()->GetLineUp().begin(), Screen()->GetLineUp().end()); }
};

TEST(FirstTeamScreen, ShowsTheSquadAsRowsAndTheElevenAsShirts)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.Find("TeamList")->GetChildCount(), 11 * 7);
    EXPECT_EQ(w.Find("SubsList")->GetChildCount(), 5 * 7);
    EXPECT_EQ(w.Find("ReplaceList")->GetChildCount(), 1 * 7);
    EXPECT_EQ(w.Text("FORMATIONTxt"), "5 - 3 - 2");

    const char* row2[] = {"CD", "5", "Cal Stone", "68", "92", "6"};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(w.CellText("TeamList", 2, col), row2[col]) << col;
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(w.Cell("TeamList", 7, col)->GetName(), "7");
        EXPECT_EQ(w.Cell("ReplaceList", 0, col)->GetName(), "16");
    }
    // Substitutes and reserves show the first word of their position.
    EXPECT_EQ(w.CellText("SubsList", 4, 0), "LB");
    EXPECT_EQ(w.CellText("ReplaceList", 0, 2), "Ray Young");
    EXPECT_EQ(w.Cell("TeamList", 2, 2)->GetCommandId(), "PLYR=103");

    // Pictures as seen: a fitting wing-back and an attacking midfielder in a central slot, a
    // suspended and an injured player, the EU mark.
    struct Probe {
        const char* list;
        int row, col;
        uint32_t colour;
    } probes[] = {
        {"TeamList", 1, 0, 0xD8D8C0}, {"TeamList", 8, 0, 0xD8D8C0}, {"TeamList", 4, 2, 0x8A2020},
        {"TeamList", 3, 2, 0x8A6410}, {"TeamList", 2, 2, 0x16203A}, {"TeamList", 0, 1, 0x1C3A6A},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(w.CellColour(p.list, p.row, p.col), p.colour) << p.list << " row " << p.row << " col " << p.col;
    auto eu = [&](int row) { return dynamic_cast<CStaticGraphic*>(w.Cell("TeamList", row, 6))->GetGraphicName(); };
    EXPECT_EQ(eu(0), "firstteam\\data7tick");
    EXPECT_EQ(eu(5), "firstteam\\data7");
    EXPECT_EQ(eu(9), "firstteam\\data7");  // "y" is not "Y"

    CScreenObject* pitch = w.Find("Pitch");
    ASSERT_EQ(pitch->GetChildCount(), 11);
    EXPECT_EQ(dynamic_cast<CStaticGraphic*>(pitch)->GetGraphicName(), "generic\\pitch2def");
    for (int k = 0; k <= 10; ++k) {
        auto* marker = dynamic_cast<CGraphicText*>(pitch->GetChild(k));
        EXPECT_EQ(marker->GetName(), std::to_string(k));
        EXPECT_EQ(*marker->GetText(), w.CellText("TeamList", k, 1));
        EXPECT_EQ(marker->GetCommandId(), "PLYR=" + std::to_string(101 + k));
        EXPECT_EQ(marker->GetGraphicName(), "shirts\\EN\\Tarnwick_Home");
    }
}

// The goalkeeper's row is missing from the reply. First team waits for him once; tactics, which
// asks for the line-up again because he is missing, and first team again only look.
TEST(FirstTeamScreen, APlayerWhoNeverCameIsWaitedForOnceWhicheverScreenAsks)
{
    constexpr unsigned kBound = 1000;
    constexpr uint32_t kNoWait = 100;
    ForgetMissingRecords();
    SetWaitLimitForTests(kBound);
    ClubWorld w({.missing = 1});
    ASSERT_TRUE(w.ok);
    const struct {
        const char* screen;
        bool waits;
    } visits[] = {{"FirstTeamScr", true}, {"TacticsScr", false}, {"FirstTeamScr", false}, {"TacticsScr", false}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.screen);
        const uint32_t before = WaitedMsOnThisThread();
        w.Open(visit.screen);
        ASSERT_EQ(GetCurrentScreenName(), visit.screen);
        const uint32_t waited = WaitedMsOnThisThread() - before;
        // The first visit's wait runs out with the pass's bound, which drawing has begun to use.
        if (visit.waits)
            EXPECT_GE(waited, kNoWait);
        else
            EXPECT_LT(waited, kNoWait);
    }
    EXPECT_TRUE(IsRecordMissing("PLAYER 101"));
    SetWaitLimitForTests(30000);
}

TEST(FirstTeamScreen, SubmitSendsSixteenPlacesAndWaitsForTheOwnClubsTeam)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    size_t mark = w.Mark();
    w.Click("SubmitBut");
    EXPECT_EQ(w.SetTeams(mark), Lines{FirstTeamLine(Places(Range(101, 116)))});
    EXPECT_TRUE(w.Screen()->IsAwaitingReply());

    // A second submit before the answer sends nothing.
    mark = w.Mark();
    w.Click("SubmitBut");
    EXPECT_TRUE(w.SetTeams(mark).empty());

    // Another club's TEAM line is no answer; the own club's is.
    w.PushTeam("20");
    EXPECT_TRUE(w.Screen()->IsAwaitingReply());
    EXPECT_FALSE(w.Visible("teamsubmitted"));
    w.PushTeam("10");
    EXPECT_FALSE(w.Screen()->IsAwaitingReply());
    EXPECT_TRUE(w.Visible("teamsubmitted"));
    w.Click("ButOkS");
    EXPECT_FALSE(w.Visible("teamsubmitted"));
}

TEST(FirstTeamScreen, PickingUpAndPuttingDownSwapsTwoPlaces)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    w.Click("2");  // the shirt of place 2
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), 2);
    EXPECT_TRUE(w.Visible("InHandPopUp"));
    EXPECT_EQ(w.Text("InHandName"), "Cal Stone");
    // The label rides right of the pointer.
    CScreenObject* label = w.Find("InHandPopUp");
    CScreenObject* shirt = w.Find("2");
    EXPECT_EQ(label->GetX(), shirt->GetX() + shirt->GetWidth() / 2 + 10);

    w.Click("16");  // the reserve's row
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), -1);
    EXPECT_FALSE(w.Visible("InHandPopUp"));
    EXPECT_EQ(w.CellText("TeamList", 2, 2), "Ray Young");
    EXPECT_EQ(w.CellText("ReplaceList", 0, 2), "Cal Stone");
    EXPECT_EQ(*w.Find("Pitch")->GetChild(2)->GetText(), "21");

    const size_t mark = w.Mark();
    w.Click("SubmitBut");
    std::vector<int> ids = Range(101, 116);
    ids[2] = 117;
    EXPECT_EQ(w.SetTeams(mark), Lines{FirstTeamLine(Places(ids))});

    // Putting a player back on his own place changes nothing.
    const std::vector<int> before = w.LineUp();
    w.Click("5");
    w.Click("5");
    EXPECT_EQ(w.LineUp(), before);
}

TEST(FirstTeamScreen, RightButtonCancelsAMove)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    const std::vector<int> before = w.LineUp();
    w.Click("3");
    ASSERT_EQ(w.Screen()->GetPlaceInHand(), 3);
    w.RightClick("TeamList");
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), -1);
    EXPECT_FALSE(w.Visible("InHandPopUp"));
    EXPECT_EQ(w.LineUp(), before);
    EXPECT_EQ(w.CellText("TeamList", 3, 2), "Dan Wall");
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

// The last substitute's row and the reserves sit just above the frame's news ticker.
TEST(FirstTeamScreen, TheBottomRowsTakeClicks)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    // Pressed low in the cell, where a hurried user may press.
    auto pressLow = [&w](const std::string& name) {
        CScreenObject* cell = w.Find(name);
        ASSERT_NE(cell, nullptr) << name;
        w.App().MouseMove(cell->GetX() + cell->GetWidth() / 2, cell->GetY() + cell->GetHeight() - 3);
        w.App().Step();
        w.App().LeftDown();
        w.App().LeftUp();
        w.App().Step();
    };
    pressLow("15");
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), 15);
    pressLow("16");
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), -1);
    ASSERT_GE(w.LineUp().size(), 17u);
    EXPECT_EQ(w.LineUp()[15], 117);
    EXPECT_EQ(w.LineUp()[16], 116);
}

TEST(FirstTeamScreen, FormationArrowsRelabelTheSlotsAndMoveTheShirts)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    const int defenderTop = w.Find("Pitch")->GetChild(2)->GetY();
    w.Click("FORMATIONRht");
    EXPECT_EQ(w.Screen()->GetFormation(), "145");
    EXPECT_EQ(w.CellText("TeamList", 2, 0), "LM");
    EXPECT_EQ(w.CellColour("TeamList", 2, 0), 0xE87060u);  // a centre back out of place
    EXPECT_LT(w.Find("Pitch")->GetChild(2)->GetY(), defenderTop);

    // Stepped back to the loaded formation, nothing is left to send.
    w.Click("FORMATIONLft");
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");

    w.Open("FirstTeamScr");
    w.Click("FORMATIONRht");
    SwitchScreen("HomeScr", "", "");
    EXPECT_TRUE(w.Visible("teamchange"));
    w.Click("ButCancel");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

TEST(FirstTeamScreen, EveryFormationsShirtsStandOnThePitchApart)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    std::set<std::string> seen;
    while (seen.insert(w.Screen()->GetFormation()).second) {
        const CScreenObject* pitch = w.Find("Pitch");
        ASSERT_EQ(pitch->GetChildCount(), 11);
        EXPECT_GT(pitch->GetChild(0)->GetHeight(), 0) << "the keeper wears a shirt";
        EXPECT_EQ(PitchFaults(pitch), "") << w.Screen()->GetFormation();
        w.Click("FORMATIONRht");
    }
    EXPECT_EQ(seen.size(), 10u) << "every formation of the menu was shown";
}

// The object a user sees at a point: the last one drawn there that draws something of its own
// (a picture or a leaf widget), not a mere container; the pointer is not counted.
const CScreenObject* TopmostAt(const CScreenObject* object, int x, int y, const CScreenObject* found = nullptr)
{
    if (object == nullptr || !object->IsVisible()) return found;
    auto* self = const_cast<CScreenObject*>(object);
    const auto* picture = dynamic_cast<const CStaticGraphic*>(object);
    const bool drawsItself = object->GetChildCount() == 0 || (picture != nullptr && !picture->GetGraphicName().empty());
    if (drawsItself && object->GetName() != "SDCursor" && self->HitTest(x, y)) found = object;
    for (int i = 0; i < object->GetChildCount(); ++i) found = TopmostAt(object->GetChild(i), x, y, found);
    return found;
}

bool Inside(const CScreenObject* object, const CScreenObject* tree)
{
    if (object == tree) return true;
    for (int i = 0; i < tree->GetChildCount(); ++i)
        if (Inside(object, tree->GetChild(i))) return true;
    return false;
}

TEST(FirstTeamScreen, TheQuestionOpenedFromTheMenuIsTopmost)
{
    const std::pair<const char*, const char*> cases[] = {{"FirstTeamScr", "FORMATIONRht"}, {"TacticsScr", "FormButRht"}};
    ClubWorld w;
    ASSERT_TRUE(w.ok);
    for (const auto& [screen, change] : cases) {
        w.Open(screen);
        w.Click(change);
        auto* menu = dynamic_cast<CMenuBut*>(w.Find("MenuButton"));
        ASSERT_NE(menu, nullptr);
        w.Click("MenuButton");
        ASSERT_TRUE(WaitUntil([&] {
            w.App().Step();
            return menu->GetMenuState() == CMenuBut::Open;
        })) << screen;
        // The entries below it unroll over the question's place.
        w.Click("MenuSquad");
        ASSERT_TRUE(w.Visible("teamchange")) << screen;
        w.App().Step();
        CScreenObject* question = w.Find("teamchange");
        for (const char* part : {"Mbox", "ButOk", "ButCancel"}) {
            const CScreenObject* o = question->FindChild(part);
            for (const auto& [dx, dy] : {std::pair{1, 1}, {o->GetWidth() / 2, o->GetHeight() / 2},
                                         {o->GetWidth() - 2, o->GetHeight() - 2}}) {
                const CScreenObject* top = TopmostAt(GetCurrentScreen(), o->GetX() + dx, o->GetY() + dy);
                ASSERT_NE(top, nullptr);
                EXPECT_TRUE(Inside(top, question)) << screen << ": " << top->GetName() << " lies over " << part;
            }
        }
        w.Click("ButCancel");
        EXPECT_EQ(GetCurrentScreenName(), "SquadScr") << screen;
    }
}

TEST(FirstTeamScreen, LeavingWithChangesAsksAndOkLeavesOnTheOwnClubsAnswer)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    // Cancel leaves without sending.
    size_t mark = w.Mark();
    w.Click("2");
    w.Click("16");
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "FirstTeamScr");
    EXPECT_TRUE(w.Visible("teamchange"));
    w.Click("ButCancel");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
    EXPECT_TRUE(w.SetTeams(mark).empty());

    // OK sends and leaves once the own club's TEAM line has come.
    w.Open("FirstTeamScr");
    mark = w.Mark();
    w.Click("2");
    w.Click("16");
    SwitchScreen("HomeScr", "", "");
    w.Click("ButOk");
    std::vector<int> ids = Range(101, 116);
    ids[2] = 117;
    EXPECT_EQ(w.SetTeams(mark), Lines{FirstTeamLine(Places(ids))});
    EXPECT_EQ(GetCurrentScreenName(), "FirstTeamScr");
    w.PushTeam("20");
    EXPECT_EQ(GetCurrentScreenName(), "FirstTeamScr");
    w.PushTeam("10");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");

    // A refusal keeps the user, with the changes unsent again.
    w.Open("FirstTeamScr");
    w.Click("2");
    w.Click("16");
    SwitchScreen("HomeScr", "", "");
    w.Click("ButOk");
    SendEvent("ERROR_MESSAGE", "ChangeText=Team refused");
    w.PushTeam("10");
    EXPECT_EQ(GetCurrentScreenName(), "FirstTeamScr");
    EXPECT_TRUE(w.Screen()->HasUnsentChanges());
    EXPECT_FALSE(w.Screen()->IsAwaitingReply());

    // Quitting is never held up.
    g_Quitting = 1;
    SwitchScreen("HomeScr", "", "");
    g_Quitting = 0;
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

TEST(FirstTeamScreen, AnEmptyAggressionIsSentAndKeptAsLight)
{
    FirstTeamWorld w({.squad = 17, .aggression = ""});
    ASSERT_TRUE(w.ok);
    const size_t mark = w.Mark();
    w.Click("SubmitBut");
    EXPECT_EQ(w.SetTeams(mark), Lines{FirstTeamLine(Places(Range(101, 116)), "532", "2")});
    CTeamData* club = GetMyTeam();
    CRecordLock hold(*club);
    EXPECT_EQ(club->AGGRESSION, "2");
}

TEST(FirstTeamScreen, ASmallSquadShowsEmptyRowsAndSendsWhatItHas)
{
    FirstTeamWorld w({.squad = 12});
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.Find("SubsList")->GetChildCount(), 5 * 7);
    EXPECT_EQ(w.Find("ReplaceList")->GetChildCount(), 0);
    EXPECT_EQ(w.CellText("SubsList", 0, 2), "Lou Hands");
    EXPECT_EQ(w.CellText("SubsList", 1, 2), " ");
    EXPECT_EQ(w.Cell("SubsList", 1, 2)->GetCommandId(), "");
    EXPECT_EQ(w.Cell("SubsList", 1, 2)->GetName(), "Empty12");
    // An empty row cannot be picked up.
    w.Click("Empty13");
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), -1);
    const size_t mark = w.Mark();
    w.Click("SubmitBut");
    EXPECT_EQ(w.SetTeams(mark), Lines{FirstTeamLine(Places(Range(101, 112)))});
}

TEST(FirstTeamScreen, DuringAMatchEditsDoNothingUntilItStops)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    auto inProgress = [] {
        CMatchDayData& m = GetUserData()->MatchDay;
        CRecordLock hold(m);
        return m.InProgress != 0;
    };
    w.Push("MATCHSTART|TIME=0", inProgress);
    const std::vector<int> before = w.LineUp();
    size_t mark = w.Mark();
    w.Click("FORMATIONRht");
    w.Click("2");
    w.Click("16");
    w.Click("UndoBut");
    w.Click("SubmitBut");
    EXPECT_EQ(w.Screen()->GetFormation(), "532");
    EXPECT_EQ(w.LineUp(), before);
    EXPECT_TRUE(w.SetTeams(mark).empty());
    EXPECT_FALSE(w.FrameSaw("WorkingOffline=Unavailable"));

    w.Push("MATCHSTOP|TIME=5400", [&] { return !inProgress(); });
    mark = w.Mark();
    w.Click("2");
    w.Click("16");
    w.Click("SubmitBut");
    EXPECT_EQ(w.SetTeams(mark).size(), 1u);
}

TEST(FirstTeamScreen, OfflineRefusesWhatNeedsTheServer)
{
    FirstTeamWorld w;
    ASSERT_TRUE(w.ok);
    const size_t mark = w.Mark();
    g_OfflineMode = 1;
    w.Click("FORMATIONRht");
    EXPECT_TRUE(w.FrameSaw("WorkingOffline=Unavailable"));
    EXPECT_EQ(w.Screen()->GetFormation(), "532");
    EXPECT_TRUE(w.CloseOfflineNotice());
    w.Click("2");
    EXPECT_EQ(w.Screen()->GetPlaceInHand(), -1);
    EventLog().clear();
    w.Click("SubmitBut");
    EXPECT_TRUE(w.FrameSaw("WorkingOffline=Unavailable"));
    g_OfflineMode = 0;
    EXPECT_TRUE(w.SetTeams(mark).empty());
}


// WORK OFFLINE on the game directory's copies: the club's PLAYERS text gives the places.
TEST(FirstTeamScreen, OfflineShowsTheSquadOfTheLocalCopy)
{
    AppOptions options;
    options.gameDir = TARNWICK_BINARY_DIR "/game";
    AppHarness app(options);
    const std::string copy = FileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/Data/MYTEAM.TXT");
    CTeamData sample;
    int32_t time = 0;
    std::vector<std::unique_ptr<CPlayerData>> made;
    ReadMyTeamText(copy, sample, time, [&](const std::string& id) {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    });
    ASSERT_EQ(made.size(), 17u);

    g_OfflineMode = 1;
    g_MyManager.ID = "-1";
    g_MyTeam.ID = "-1";
    SwitchScreen("FirstTeamScr", "", "");
    app.Step(2);
    ASSERT_EQ(app.CurrentScreen(), "FirstTeamScr");
    CScreenObject* screen = GetCurrentScreen();
    auto names = [&](const char* list) {
        Lines out;
        CScreenObject* box = screen->FindChild(list);
        for (int row = 0; row < box->GetChildCount() / 7; ++row) out.push_back(*box->GetChild(row * 7 + 2)->GetText());
        return out;
    };
    auto expected = [&](size_t from, size_t to) {
        Lines out;
        for (size_t i = from; i < to; ++i) out.push_back(made[i]->NAME);
        return out;
    };
    EXPECT_EQ(names("TeamList"), expected(0, 11));
    EXPECT_EQ(names("SubsList"), expected(11, 16));
    EXPECT_EQ(names("ReplaceList"), expected(16, 17));
    EXPECT_EQ(*screen->FindChild("TeamList")->GetChild(0)->GetText(), "GK");
    EXPECT_EQ(screen->FindChild("TeamList")->GetChild(2)->GetCommandId(), "PLYR=" + made[0]->ID);

    CScreenObject* pitch = screen->FindChild("Pitch");
    ASSERT_EQ(pitch->GetChildCount(), 11);
    for (int k = 0; k <= 10; ++k) {
        auto* marker = dynamic_cast<CGraphicText*>(pitch->GetChild(k));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(*marker->GetText(), made[static_cast<size_t>(k)]->SQUAD_NUMBER) << k;
        EXPECT_EQ(marker->GetGraphicName(), "shirts\\EN\\Tarnwick Rovers_Home") << k;
        EXPECT_EQ(marker->GetCommandId(), "PLYR=" + made[static_cast<size_t>(k)]->ID) << k;
    }
    g_OfflineMode = 0;
}

} // namespace
