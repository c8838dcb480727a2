// The tactics screen against the scripted game server: what it shows of the stored tactics,
// the SETTEAM lines its pickers make, the question about unsent changes, and working offline.
#include "screens/club/tactics_screen.h"
#include "screens/frame/frame_globals.h"
#include "platform/offline.h"
#include "ui/static_graphic.h"

#include "club_world.h"

#include <map>
#include <set>

namespace {

// The SETTEAM line of the stored tactics with some fields replaced, in the key order the
// connection writes.
std::string TacticsLine(const std::map<std::string, std::string>& changes = {})
{
    // The fields sit in a std::map, so the loop below writes them in alphabetical key order: the
    // line starts "SETTEAM|AGGRESSION=3|CAPTAIN=105|" and ends with "|STYLE=DE".
    std::map<std::string, std::string> fields = {
        {"AGGRESSION", "3"},   {"CAPTAIN", "105"},    {"CORNERSL", "107"},   {"CORNERSR", "106"},
        {"FORMATION", "532"},  {"FREEKICKSD", "104"}, {"FREEKICKSF", "110"}, {"FREEKICKSM", "108"},
        {"FREEROLE", ""},      {"MARKING", "1"},      {"PENALTIES", "109 110 111 108 107 "},
        {"PLAYERS", SquadIds(17)}, {"STYLE", "DE"},
    };
    // operator[] overwrites a listed field, and a key not listed is inserted at its sorted place
    // rather than appended.
    for (const auto& [key, value] : changes) fields[key] = value;
    std::string line = "SETTEAM";
    // Every field becomes "|KEY=VALUE", and an empty value still writes its key, so the stored
    // FREEROLE gives "|FREEROLE=".
    for (const auto& [key, value] : fields) line += "|" + key + "=" + value;
    return line;
}

// ClubWorld, with the tactics screen opened once setup has succeeded, so each test's first
// ASSERT_TRUE(w.ok) reports a failed setup instead of acting on a half-built world.
struct TacticsWorld : ClubWorld {
    explicit TacticsWorld(const WorldOptions& options = WorldOptions()) : ClubWorld(options)
    {
        if (ok) Open("TacticsScr");
    }
    // dynamic_cast gives null when the current screen is not a CTacticsScreen.
    CTacticsScreen* Screen() { return dynamic_cast<CTacticsScreen*>(GetCurrentScreen()); }
    // The style picker chooses this picture name, so reading it shows which style the pitch was
    // last laid out for.
    std::string PitchPicture() { return dynamic_cast<CStaticGraphic*>(Find("Pitch"))->GetGraphicName(); }
    // Only SETTEAM requests sent after the given Mark() are kept, so earlier traffic such as
    // loading the screen is not compared.
    Lines SetTeams(size_t mark) { return Requests(SentSince(mark), "SETTEAM"); }
};

TEST(TacticsScreen, ShowsTheStoredTacticsAndSendsThemUnchanged)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    // Each stored code is shown as its menu label: "DE" is Defensive, "532" is spread to "5 - 3 -
    // 2", aggression "3" is menu index 2 (Average) and marking "1" is Zone.
    EXPECT_EQ(w.Text("StyleButTxt"), "Defensive");
    EXPECT_EQ(w.Text("FormButTxt"), "5 - 3 - 2");
    EXPECT_EQ(w.Text("AggButTxt"), "Average");
    EXPECT_EQ(w.Text("MarkingButTxt"), "Zone");
    // The stored FREEROLE is empty, so no player is picked and the label is "None".
    EXPECT_EQ(w.Text("FreeroleButTxt"), "None");
    EXPECT_EQ(w.Text("CaptainButTxt"), "Eli Rock");
    EXPECT_EQ(w.Text("PenTakers0Txt"), "Ike Spark");
    // The defensive style "DE" selects the defensive pitch picture.
    EXPECT_EQ(w.PitchPicture(), "generic\\pitch2def");
    CScreenObject* pitch = w.Find("Pitch");
    ASSERT_EQ(pitch->GetChildCount(), 11);
    // These are the shirt numbers of players 101 to 111 in line-up order; marker k is named k and
    // its command opens player 101 + k.
    const char* numbers[] = {"1", "3", "5", "6", "4", "2", "8", "7", "10", "9", "11"};
    for (int k = 0; k <= 10; ++k) {
        auto* marker = dynamic_cast<CGraphicText*>(pitch->GetChild(k));
        EXPECT_EQ(marker->GetName(), std::to_string(k));
        EXPECT_EQ(*marker->GetText(), numbers[k]);
        EXPECT_EQ(marker->GetCommandId(), "PLYR=" + std::to_string(101 + k));
        EXPECT_EQ(marker->GetGraphicName(), "shirts\\EN\\Tarnwick_home");
    }
    EXPECT_FALSE(w.Visible("teamsubmitted"));

    // The mark is taken after loading, so only the submit's traffic is compared.
    const size_t mark = w.Mark();
    w.Click("SubmitBut");
    // With nothing changed, the submit sends exactly the stored tactics as one line.
    EXPECT_EQ(w.SetTeams(mark), Lines{TacticsLine()});
    EXPECT_TRUE(w.Visible("teamsubmitted"));
    w.Click("ButOkS");
    EXPECT_FALSE(w.Visible("teamsubmitted"));
}

// Every arrow changes only its own field, and each case is checked against the stored line with
// that field alone replaced.
TEST(TacticsScreen, EachPickerStepChangesItsFieldOfTheLine)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    struct Case {
        const char* arrow;
        std::map<std::string, std::string> fields;
        const char* pitch;
    } cases[] = {
        {"StyleButRht", {{"STYLE", "BA"}}, "generic\\pitch2"},
        {"AggButLft", {{"AGGRESSION", "2"}}, "generic\\pitch2def"},
        {"FreeroleButRht", {{"FREEROLE", "102"}}, "generic\\pitch2def"},
        {"FormButRht", {{"FORMATION", "145"}}, "generic\\pitch2def"},
        {"MarkingButRht", {{"MARKING", "2"}}, "generic\\pitch2def"},
        {"Corners0Rht", {{"CORNERSL", "108"}}, "generic\\pitch2def"},
        {"CaptainButLft", {{"CAPTAIN", "104"}}, "generic\\pitch2def"},
        // 110 steps left past 109, 108 and 107, whom the other takers already have.
        {"PenTakers1Lft", {{"PENALTIES", "109 106 111 108 107 "}}, "generic\\pitch2def"},
        // From 111 (slot 10) right wraps round to the goalkeeper, whom nobody else takes.
        {"PenTakers2Rht", {{"PENALTIES", "109 110 101 108 107 "}}, "generic\\pitch2def"},
    };
    // Leaving and reopening rebuilds the screen, and since each expectation changes only its own
    // field of the base line, every case expects the reopened screen to start from the base
    // tactics again.
    for (const Case& c : cases) {
        w.Open("HomeScr");
        w.Open("TacticsScr");
        const size_t mark = w.Mark();
        w.Click(c.arrow);
        w.Click("SubmitBut");
        // Streaming c.arrow names the failing case in the test output.
        EXPECT_EQ(w.SetTeams(mark), Lines{TacticsLine(c.fields)}) << c.arrow;
        EXPECT_EQ(w.PitchPicture(), c.pitch) << c.arrow;
    }
}

TEST(TacticsScreen, EveryFormationsShirtsStandOnThePitchApart)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    std::set<std::string> seen;
    // std::set::insert reports false for a label already seen, so the loop steps the formation
    // menu until it comes back round.
    while (seen.insert(w.Text("FormButTxt")).second) {
        const CScreenObject* pitch = w.Find("Pitch");
        ASSERT_EQ(pitch->GetChildCount(), 11);
        // A keeper marker of zero height would mean slot 0 had no shirt drawn.
        EXPECT_GT(pitch->GetChild(0)->GetHeight(), 0) << "the keeper wears a shirt";
        // PitchFaults is expected to report nothing for each formation shown, and the label names
        // the formation when it does not.
        EXPECT_EQ(PitchFaults(pitch), "") << w.Text("FormButTxt");
        w.Click("FormButRht");
    }
    // Ten distinct labels before the first repeat means the arrow passed through the whole menu.
    EXPECT_EQ(seen.size(), 10u) << "every formation of the menu was shown";
}

TEST(TacticsScreen, PenaltyTakersNeverShareAPlayer)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    // The picker is step % 5 and the direction follows the parity of step: step 0 is
    // PenTakers0Rht, step 1 PenTakers1Lft and step 5 PenTakers0Lft. Because 5 is odd, each picker
    // is stepped both ways over the 23 steps.
    for (int step = 0; step < 23; ++step) {
        w.Click("PenTakers" + std::to_string(step % 5) + (step % 2 ? "Lft" : "Rht"));
        std::vector<std::string> takers;
        for (int n = 0; n < 5; ++n) takers.push_back(w.Text("PenTakers" + std::to_string(n) + "Txt"));
        std::sort(takers.begin(), takers.end());
        // After sorting, std::unique returns end() only when no two labels are equal, so any
        // shared taker fails at this step.
        EXPECT_EQ(std::unique(takers.begin(), takers.end()), takers.end()) << "step " << step;
    }
}

TEST(TacticsScreen, RightReleaseOnAPickerOpensItsPlayer)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    w.RightClick("CaptainButTxt");
    // The right release sends the captain's own id, 105.
    EXPECT_TRUE(w.FrameSaw("CMDID=PLYR=105"));
    // The log is cleared so that the checks below see only what the free-role release produced.
    EventLog().clear();
    // Nobody has the free role: nothing to open.
    w.RightClick("FreeroleButTxt");
    EXPECT_FALSE(w.FrameSaw("CMDID=PLYR=-1"));
    // No command of any kind may reach the frame, not only the "-1" id checked above.
    for (const std::string& e : EventLog()) EXPECT_EQ(e.find("FrameLog:CMDID"), std::string::npos) << e;
}

TEST(TacticsScreen, LeavingWithUnsentChangesAsksFirst)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    // No change: the switch goes through at once.
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");

    // Stepping a picker round to where it was is no change.
    w.Open("TacticsScr");
    // The style menu has five entries, so five steps right come back to Defensive and the screen
    // counts no change.
    for (int i = 0; i < 5; ++i) w.Click("StyleButRht");
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");

    // Cancel leaves without sending.
    w.Open("TacticsScr");
    size_t mark = w.Mark();
    w.Click("StyleButRht");
    SwitchScreen("HomeScr", "", "");
    // The switch is held back while the teamchange question is shown.
    EXPECT_EQ(GetCurrentScreenName(), "TacticsScr");
    EXPECT_TRUE(w.Visible("teamchange"));
    w.Click("ButCancel");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
    EXPECT_TRUE(w.SetTeams(mark).empty());

    // OK sends, then leaves.
    w.Open("TacticsScr");
    mark = w.Mark();
    // Aggression steps from Average (index 2) to index 3, which AggressionForIndex sends as "4".
    w.Click("AggButRht");
    SwitchScreen("SquadScr", "", "");
    w.Click("ButOk");
    EXPECT_EQ(GetCurrentScreenName(), "SquadScr");
    EXPECT_EQ(w.SetTeams(mark), Lines{TacticsLine({{"AGGRESSION", "4"}})});

    // After a submit, leaving needs no question.
    w.Open("TacticsScr");
    w.Click("AggButRht");
    w.Click("SubmitBut");
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");

    // Quitting is never held up.
    w.Open("TacticsScr");
    w.Click("AggButRht");
    // The flag is cleared straight after the switch so that later tests are not left quitting.
    g_Quitting = 1;
    SwitchScreen("HomeScr", "", "");
    g_Quitting = 0;
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

TEST(TacticsScreen, UndoReturnsThePickersToWhatWasLastSent)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    // From Defensive, the last style, one step right wraps round to Neutral.
    w.Click("StyleButRht");
    w.Click("FormButRht");
    EXPECT_EQ(w.Text("StyleButTxt"), "Neutral");
    w.Click("UndoBut");
    EXPECT_EQ(w.Text("StyleButTxt"), "Defensive");
    EXPECT_EQ(w.Text("FormButTxt"), "5 - 3 - 2");
    // Undo makes the pickers equal to the last sent tactics, so no question holds up the switch
    // that follows.
    EXPECT_FALSE(w.Screen()->HasUnsentChanges());
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
}

TEST(TacticsScreen, OfflineNothingIsSentAndTheUserIsTold)
{
    TacticsWorld w;
    ASSERT_TRUE(w.ok);
    const size_t mark = w.Mark();
    // The mark is taken before going offline, so the final check covers every attempt made while
    // offline.
    g_OfflineMode = 1;
    w.Click("SubmitBut");
    EXPECT_TRUE(w.FrameSaw("WorkingOffline=Unavailable"));
    EXPECT_FALSE(w.Visible("teamsubmitted"));
    // The offline notice has to be closed before other clicks reach the screen.
    EXPECT_TRUE(w.CloseOfflineNotice());

    // The question still comes; OK cannot send, so it says so and keeps the question open.
    w.Click("StyleButRht");
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(w.Visible("teamchange"));
    // The log is cleared so that the next notice check refers to the OK click alone.
    EventLog().clear();
    w.Click("ButOk");
    EXPECT_TRUE(w.FrameSaw("WorkingOffline=Unavailable"));
    EXPECT_TRUE(w.Visible("teamchange"));
    EXPECT_EQ(GetCurrentScreenName(), "TacticsScr");
    EXPECT_TRUE(w.CloseOfflineNotice());
    w.Click("ButCancel");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
    // Offline mode is cleared before the final check; not one SETTEAM line was sent.
    g_OfflineMode = 0;
    EXPECT_TRUE(w.SetTeams(mark).empty());
}

TEST(TacticsScreen, APlayerWhoNeverArrivesIsAnEmptyPlace)
{
    // A short wait limit lets the missing record time out quickly; it is set back to 30000 at the
    // end of the test.
    SetWaitLimitForTests(300);
    TacticsWorld w({.missing = 1});
    ASSERT_TRUE(w.ok);
    // Show asked again for the whole line-up, because the goalkeeper's record was missing.
    EXPECT_TRUE(w.server->WaitForLine("GETPLAYER|ID=" + SquadIds(17)));
    auto* keeper = dynamic_cast<CGraphicText*>(w.Find("Pitch")->GetChild(0));
    // The place whose record never arrived shows "99" and carries no command, so it opens no
    // player.
    EXPECT_EQ(*keeper->GetText(), "99");
    EXPECT_EQ(keeper->GetCommandId(), "");
    EXPECT_EQ(*w.Find("Pitch")->GetChild(1)->GetText(), "3");
    for (int i = 0; i < 4; ++i) w.Click("CaptainButLft");
    EXPECT_EQ(w.Text("CaptainButTxt"), "NOPLAYERID0");
    SetWaitLimitForTests(30000);
}

TEST(TacticsScreen, AStoredAggressionOutsideTheMenuShowsAverage)
{
    // The stored aggression "0" has no menu index (AggressionIndexOf gives -1), so the picker
    // falls back to Average.
    TacticsWorld w({.aggression = "0"});
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.Text("AggButTxt"), "Average");
    // The shown value is what the screen starts from: leaving asks nothing.
    SwitchScreen("HomeScr", "", "");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
    // And it is what is sent.
    w.Open("TacticsScr");
    const size_t mark = w.Mark();
    w.Click("SubmitBut");
    // The unchanged submit carries AGGRESSION=3, the code for Average, and not the stored "0".
    EXPECT_EQ(w.SetTeams(mark), Lines{TacticsLine()});
}

} // namespace
