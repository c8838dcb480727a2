// The training screen against the scripted game world: the tabs and their groups, the option
// lists, changes collected and sent in one SETTRAINING line, the question about unsent
// changes, TRAINING reports, and working offline.
#include "data/accessors.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"
#include "screens/club/training_screen.h"
#include "screens/login/login_globals.h"
#include "support/game_world.h"
#include "support/recording_object.h"
#include "platform/surface.h"
#include "ui/choice_buttons.h"
#include "ui/fe_graphic.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

using gameworld::GameWorld;

namespace {

using Lines = std::vector<std::string>;

CTrainingScreen* Training()
{
    // dynamic_cast gives null if the object under that name is not a training screen, and every
    // helper here dereferences the result, so they are only called while the screen exists.
    return dynamic_cast<CTrainingScreen*>(FindObject("TrainingScr"));
}

// An object of the training screen: other screens (and the frame under each) reuse its names.
CScreenObject* Own(const std::string& name)
{
    return Training()->FindChild(name);
}

// The label of a player's cycler in the shown group (hidden groups may still hold old rows).
std::string Label(const std::string& player)
{
    // The shown group's list is "GroupLB" plus the group number, e.g. GroupLB1 after the AttackTab
    // click.
    CScreenObject* list = Own("GroupLB" + IntToString(Training()->GetGroup()));
    // The other cells of a row fail the cast or the name test, so only the cycler named "Trning"
    // plus the id, e.g. Trning105, gives its label.
    for (int i = 0; i < list->GetChildCount(); ++i)
        if (auto* cycler = dynamic_cast<CListButton*>(list->GetChild(i));
            cycler != nullptr && cycler->GetName() == "Trning" + player)
            return *cycler->GetLabel()->GetText();
    // A missing row gives a readable value that fails the comparison rather than a null
    // dereference.
    return "<none>";
}

// The lowest row of a box picture that carries its words: the last row, inside the border and
// the rounded corners, with a pixel unlike the box's fill. -1 when the box shows no words.
int LowestWordRow(const std::string& picture)
{
    CFEGraphic graphic;
    graphic.Load(picture);
    const CSurface* surface = graphic.GetFrame(0, 0);
    // The scan keeps 12 pixels clear of every edge, so a picture under 40 pixels either way is
    // treated as showing no words.
    if (surface == nullptr || surface->GetWidth() < 40 || surface->GetHeight() < 40) return -1;
    const int bytes = BytesPerPixel(surface->GetFormat());
    // The fill colour is taken from the middle row, 12 pixels in from the left edge, so that one
    // pixel of the box stands for its background.
    const uint8_t* fill = surface->GetRow(surface->GetHeight() / 2) + 12 * bytes;
    // Scanning from the bottom up makes the first differing pixel the lowest one; in a
    // 100-pixel-high box y runs from 88 down to 12.
    for (int y = surface->GetHeight() - 12; y >= 12; --y)
        for (int x = 12; x < surface->GetWidth() - 12; ++x)
            if (std::memcmp(surface->GetRow(y) + x * bytes, fill, size_t(bytes)) != 0) return y;
    return -1;
}

// The name cells of a group's rows, top to bottom.
Lines RowNames(int group)
{
    Lines names;
    CScreenObject* list = Own("GroupLB" + IntToString(group));
    // Each row has seven children and the name is the second of them, so the name cells are at
    // indices 1, 8, 15 and so on.
    for (int i = 1; i < list->GetChildCount(); i += 7) names.push_back(*list->GetChild(i)->GetText());
    return names;
}

bool Visible(const std::string& name)
{
    return Own(name)->IsVisible();
}

// Records what reaches the common frame.
RecordingObject* WatchFrame()
{
    // Clearing the log makes Seen count only what arrives after the recorder is attached.
    auto* recorder = new RecordingObject("TrainingRecorder");
    FindObject("CommonScr")->AddChild(recorder);
    EventLog().clear();
    return recorder;
}

size_t Seen(const std::string& entry)
{
    // Entries are compared whole, in the form "TrainingRecorder:WorkingOffline=Unavailable".
    return static_cast<size_t>(std::count(EventLog().begin(), EventLog().end(), entry));
}

// Each test starts logged in on the training screen with all 17 squad rows built, and the mark set
// so that Sent holds only the lines this test caused.
struct TrainingOnline : ::testing::Test {
    void SetUp() override
    {
        // The stand-in frame is a bare full-picture screen that would take every click.
        FindObject("CommonScr")->SetWidth(0);
        ASSERT_TRUE(world.LogIn());
        SwitchScreen("TrainingScr", "", "");
        ASSERT_TRUE(world.StepUntil([] {
            return GetCurrentScreenName() == "TrainingScr" &&
                   Own("GroupLB0")->GetChildCount() == 17 * 7;
        }));
        mark = world.Mark();
    }

    void Press(const std::string& target)
    {
        // The event goes straight to the named object with no hit-testing, followed by one
        // main-loop pass.
        SendEvent(target, "LUp");
        world.App().Step();
    }

    void Click(const std::string& name)
    {
        CScreenObject* object = Own(name);
        ASSERT_NE(object, nullptr) << name;
        // Unlike Press, this goes through hit-testing at the object's centre, so it only reaches
        // the object if nothing else lies over it there.
        world.App().LeftClick(object->GetX() + object->GetWidth() / 2,
                              object->GetY() + object->GetHeight() / 2);
        world.App().Step(2);
    }

    Lines Sent() const { return world.LinesSince(mark); }

    size_t SentCount(const std::string& prefix) const
    {
        const Lines lines = Sent();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // An rfind from position 0 is a starts-with test.
            return l.rfind(prefix, 0) == 0;
        }));
    }

    bool AwaitLine(const std::string& line)
    {
        // False if the line never comes before StepUntil gives up.
        return world.StepUntil([&] {
            const Lines lines = Sent();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }

    GameWorld world;
    size_t mark = 0;
};

} // namespace

TEST(TrainingOptions, EachPositionWordHasItsListAndCodesFindTheirPair)
{
    struct Case {
        const char* code;
        const char* position;
        int pair;
    } cases[] = {
        {"AW", "GK", 4},       // shot-stopping
        {"AW", "CM", 3},       // awareness
        {"AG", "GK", 5},       // crosses
        {"ST", "CD", 3},       // strength, not striker
        {"ST", "ST", 6},       // the striker list has no "ST": past the end
        {"HE", "RWB", 5},      {"PA", "DM LM", 6},  {"CO", "ST", 3},
        {"HE", "XX", 5},       // no position code: the striker list
        {"", "GK", 6},         {"GE", "", 1},       {"ge", "GK", 6},
        {"HA", "SW GK", 6},    // only the first word counts
    };
    // A result of 6 comes back wherever the code is not in the chosen list, whether it is empty,
    // in lower case, or "ST" in the striker list; an unknown position falls back to the striker
    // list, and only the first word of the position is read.
    for (const Case& c : cases)
        EXPECT_EQ(CTrainingScreen::GetTrainingOptions(c.code, c.position), c.pair)
            << c.code << " / " << c.position;
    EXPECT_EQ(CTrainingScreen::OptionsFor("LWB"), g_TrainingOptionsSW);
    // The lookup matches inside the word, so "XGKX" still finds the goalkeeper list.
    EXPECT_EQ(CTrainingScreen::OptionsFor("XGKX"), g_TrainingOptionsGK) << "contains GK";
    EXPECT_EQ(CTrainingScreen::OptionsFor("CF"), g_TrainingOptionsST);
}

TEST(TrainingWidgets, TabsCarryTheirCaptionsHelpAndGroup)
{
    GameWorld world;
    struct Case {
        const char* name;
        const char* help;
    } tabs[] = {
        {"SquadTab", "View and train your entire squad of players"},
        {"AttackTab", "View and train your goalkeepers"},
        {"MidfieldTab", "View and train your defenders"},
        {"DefenceTab", "View and train your midfield players"},
        {"GoalkeeperTab", "View and train your attacking players"},
    };
    for (const Case& t : tabs) {
        auto* tab = dynamic_cast<CTabButtonA*>(Own(t.name));
        ASSERT_NE(tab, nullptr) << t.name;
        EXPECT_EQ(tab->GetHelpText(), t.help);
        EXPECT_EQ(tab->GetGroup(), "GroupTab");
    }
    EXPECT_EQ(*Own("AttackTab")->GetText(), "goalkeepers");
    EXPECT_EQ(*Own("GoalkeeperTab")->GetText(), "attackers");
    CTrainingScreen* screen = Training();
    // The common frame comes after all of the screen's own children.
    EXPECT_EQ(screen->GetChild(screen->GetChildCount() - 1)->GetName(), "CommonScr");
    EXPECT_EQ(Own("UndoBut")->GetHelpText(), "Undo the changes that you have just made");
    EXPECT_EQ(Own("SubmitBut")->GetHelpText(), "Send your team selection to the server");
}

TEST_F(TrainingOnline, TabsListTheirGroups)
{
    EXPECT_EQ(Label("105"), "no-training");
    Click("AttackTab");
    EXPECT_EQ(Training()->GetGroup(), 1);
    EXPECT_EQ(RowNames(1), (Lines{"Player 101", "Player 112"}));
    // Each group has its own pop-up, and only the shown group's pop-up is visible.
    EXPECT_TRUE(Visible("PopUp1"));
    EXPECT_FALSE(Visible("PopUp0"));
    Click("GoalkeeperTab");
    EXPECT_EQ(RowNames(4), (Lines{"Player 110", "Player 111"}));
    Click("DefenceTab");
    EXPECT_EQ(RowNames(3), (Lines{"Player 107", "Player 108", "Player 109"}));
    Click("MidfieldTab");
    EXPECT_EQ(RowNames(2).size(), 10u);
    // A goalkeeper's cycler: shot-stopping reports "AW", as awareness does for a midfielder.
    Click("AttackTab");
    // Four steps right from no-training reach shot-stopping, the goalkeeper list's entry at index
    // 4.
    for (int step = 0; step < 4; ++step) Press("Trning101Rht");
    EXPECT_EQ(Label("101"), "shot-stopping");
    // Each pending code is framed by blanks.
    EXPECT_EQ(Training()->GetEditCodes(), " AW ");
    EXPECT_EQ(CTrainingScreen::GetTrainingOptions("AW", "CM"), 3);
}

TEST_F(TrainingOnline, OneChangeIsSentOnceWithItsBlanks)
{
    // One step right from the stored no-training gives general, code GE.
    Press("Trning105Rht");
    EXPECT_EQ(Label("105"), "general");
    EXPECT_TRUE(Training()->HasUnsentChanges());
    Press("SubmitBut");
    // Each list in the line starts and ends with a blank.
    ASSERT_TRUE(AwaitLine("SETTRAINING|PLAYERS= 105 |TRAINING= GE "));
    EXPECT_TRUE(Visible("teamsubmitted"));
    {
        // The notice's words end well above its OK button.
        auto* box = dynamic_cast<CStaticGraphic*>(Own("Sbox"));
        ASSERT_NE(box, nullptr);
        const int words = LowestWordRow(box->GetGraphicName());
        ASSERT_GE(words, 0) << "the notice shows no words";
        // The lowest row of words, plus 8 pixels, must stay at or above the top of the OK button.
        EXPECT_LE(box->GetY() + words + 8, Own("ButOkS")->GetY());
    }
    EXPECT_FALSE(Training()->HasUnsentChanges());
    // Submitting clears the pending ids, leaving only the framing blank.
    EXPECT_EQ(Training()->GetEditIds(), " ");
    Press("ButOkS");
    EXPECT_FALSE(Visible("teamsubmitted"));

    Press("SubmitBut");
    Press("UndoBut");
    // The extra passes give any late request time to go out before the count is taken.
    world.App().Step(5);
    EXPECT_EQ(SentCount("SETTRAINING"), 1u) << "nothing is pending";
}

TEST_F(TrainingOnline, EachPlayerIsListedOnceWithHisLatestCode)
{
    Press("Trning105Rht");  // general
    // Two steps right from no-training give fitness, code RE.
    Press("Trning107Rht");
    Press("Trning107Rht");  // fitness
    Press("Trning105Lft");
    // Two steps left from general pass no-training and wrap round to the list's last entry,
    // heading, code HE.
    Press("Trning105Lft");  // round to heading
    EXPECT_EQ(Label("105"), "heading");
    Press("SubmitBut");
    // 105 is listed once, with HE, and comes after 107, because its last change came later.
    EXPECT_TRUE(AwaitLine("SETTRAINING|PLAYERS= 107 105 |TRAINING= RE HE "));
}

TEST_F(TrainingOnline, ATabSwitchKeepsTheEditsAndUndoDropsThem)
{
    Press("Trning105Rht");
    Click("AttackTab");
    Click("SquadTab");
    EXPECT_EQ(Label("105"), "general") << "the pending edit, not the stored code";
    EXPECT_EQ(Label("107"), "no-training");
    // Switching tabs rebuilds the rows, but only the user's own edit is held as pending.
    EXPECT_EQ(Training()->GetEditIds(), " 105 ") << "rebuilt rows are not changes";

    // Undo puts the stored codes back and clears the unsent flag.
    Press("UndoBut");
    EXPECT_EQ(Label("105"), "no-training");
    EXPECT_FALSE(Training()->HasUnsentChanges());

    Press("Trning105Rht");
    Click("MidfieldTab");
    Click("SquadTab");
    Press("SubmitBut");
    EXPECT_TRUE(AwaitLine("SETTRAINING|PLAYERS= 105 |TRAINING= GE "));
}

TEST_F(TrainingOnline, LeavingWithChangesAsks)
{
    // A right click on an arrow changes nothing but counts as a change.
    CScreenObject* arrow = Own("Trning105Rht");
    // Right click at the arrow's centre, through hit-testing.
    world.App().RightClick(arrow->GetX() + arrow->GetWidth() / 2, arrow->GetY() + arrow->GetHeight() / 2);
    world.App().Step(2);
    EXPECT_EQ(Label("105"), "no-training");
    EXPECT_TRUE(Training()->HasUnsentChanges());

    // The switch is held back while the question about unsent changes is shown.
    SendEvent("ChangeScreen", "HomeScr");
    world.App().Step();
    EXPECT_EQ(GetCurrentScreenName(), "TrainingScr");
    EXPECT_TRUE(Visible("teamchange"));
    // Cancel leaves the screen without sending anything.
    Press("ButCancel");
    EXPECT_EQ(GetCurrentScreenName(), "HomeScr");
    EXPECT_EQ(SentCount("SETTRAINING"), 0u);

    SwitchScreen("TrainingScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "TrainingScr"; }));
    EXPECT_FALSE(Training()->HasUnsentChanges()) << "Show clears the flag";
    EXPECT_FALSE(Visible("teamchange"));
    Press("Trning110Rht");
    SendEvent("ChangeScreen", "SquadScr");
    // OK sends the pending change first and then goes on to the requested screen.
    Press("ButOk");
    EXPECT_TRUE(AwaitLine("SETTRAINING|PLAYERS= 110 |TRAINING= GE "));
    EXPECT_EQ(GetCurrentScreenName(), "SquadScr");
}

TEST_F(TrainingOnline, TrainingReportsSetTheRecordsAndRefillTheRows)
{
    // IDs written with a leading zero: the request they cause is one the world leaves
    // unanswered, so no reply resets the codes while the test looks.
    world.Server().Push("TRAINING|PLAYERS=0105 0107 0999|TRAINING=HE RE GE");
    ASSERT_TRUE(world.StepUntil([] { return Label("105") == "heading"; }));
    EXPECT_EQ(Label("107"), "fitness");
    // The report's codes are written into the player records as well as the rows.
    for (const auto& [id, code] : {std::pair{"105", "HE"}, std::pair{"107", "RE"}}) {
        CPlayerData* player = FindPlayer(id);
        ASSERT_NE(player, nullptr);
        // The record is locked only for the scope of each check.
        CRecordLock hold(*player);
        EXPECT_EQ(player->TRAINING, code) << id;
    }
    // The request echoes the ids exactly as the report wrote them, including 0999, which is not in
    // the squad, and ends with a blank.
    EXPECT_TRUE(AwaitLine("GETPLAYER|ID=0105 0107 0999 "));

    world.Server().Push("TRAINING|PLAYERS=105 107|TRAINING=HE RE");
    EXPECT_TRUE(AwaitLine("GETPLAYER|ID=105 107 "));
    EXPECT_FALSE(Training()->HasUnsentChanges()) << "a report is not the user's change";
}

TEST(TrainingOffline, RowsFromTheCopyAndNoticesInsteadOfRequests)
{
    AppHarness app(gameworld::WorldOptions());
    FindObject("CommonScr")->SetWidth(0);
    // A deque keeps element addresses fixed across emplace_back, so the pointers stored in
    // g_MyTeam.Players stay valid.
    std::deque<CPlayerData> players;
    g_OfflineMode = 1;
    g_MyTeam = CTeamData();
    g_MyTeam.ID = "10";
    g_MyTeam.PLAYERS = "101 102";
    for (const char* id : {"101", "102"}) {
        CPlayerData& player = players.emplace_back(id);
        player.ID = id;
        player.NAME = std::string("Copy ") + id;
        player.POSITION = id == std::string("101") ? "GK" : "CM";
        player.TRAINING = "AW";
        // The map is keyed by the numeric id.
        g_MyTeam.Players[StringToInt(id)] = &player;
    }
    SwitchScreen("TrainingScr", "", "");
    app.Step(2);
    EXPECT_EQ(RowNames(0), (Lines{"Copy 101", "Copy 102"}));
    // Both players hold AW, but it shows as shot-stopping for the goalkeeper and as awareness for
    // the CM player.
    EXPECT_EQ(Label("101"), "shot-stopping");
    EXPECT_EQ(Label("102"), "awareness");

    WatchFrame();
    SendEvent("Trning102Rht", "LUp");
    SendEvent("SubmitBut", "LUp");
    SendEvent("UndoBut", "LUp");
    // Submit and Undo each raise one offline notice; the arrow raises none.
    EXPECT_EQ(Seen("TrainingRecorder:WorkingOffline=Unavailable"), 2u);
    // One step right from awareness.
    EXPECT_EQ(Label("102"), "dribbling") << "undo did nothing";

    SendEvent("ChangeScreen", "TablesScr");
    EXPECT_TRUE(Visible("teamchange"));
    SendEvent("ButOk", "LUp");
    // OK tries to send, which raises a third notice instead.
    EXPECT_EQ(Seen("TrainingRecorder:WorkingOffline=Unavailable"), 3u);
    EXPECT_TRUE(Visible("teamchange")) << "the question stays, so that the user can leave";
    EXPECT_EQ(GetCurrentScreenName(), "TrainingScr");
    SendEvent("ButCancel", "LUp");
    EXPECT_EQ(GetCurrentScreenName(), "TablesScr");
    // The globals are reset before the deque, which holds the players they point to, goes out of
    // scope.
    g_OfflineMode = 0;
    g_MyTeam = CTeamData();
}
