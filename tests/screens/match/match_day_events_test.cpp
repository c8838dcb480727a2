// Match-day events beyond the plain road: state letters that follow their players through a
// tactics change, a substitution of two pairs, goals without a clock or a scorer, a card for the
// other club, and the crowd each competition gets.
#include "match_day_fixture.h"
#include "support/recording_object.h"
#include "ui/list_box.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// One state per squad entry, each followed by one blank; empty states keep their places.
std::vector<std::string> States(const std::string& text)
{
    std::vector<std::string> states;
    size_t start = 0;
    for (size_t blank; (blank = text.find(' ', start)) != std::string::npos; start = blank + 1)
        states.push_back(text.substr(start, blank - start));
    if (start < text.size()) states.push_back(text.substr(start));
    return states;
}

// Each player of the own club with the state at its place.
std::map<std::string, std::string> StateByPlayer(MatchDayWorld& w)
{
    const auto ids = Words(w.OwnField(&CTeamData::PLAYERS));
    const auto states = States(w.OwnField(&CTeamData::PLAYER_STATUS));
    std::map<std::string, std::string> out;
    for (size_t i = 0; i < ids.size(); ++i) out[ids[i]] = i < states.size() ? states[i] : "";
    return out;
}

int LineCount()
{
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    return list != nullptr ? list->GetChildCount() : -1;
}

size_t EventsSeen(const std::string& event)
{
    return static_cast<size_t>(std::count(EventLog().begin(), EventLog().end(), "MatchDayProbe:" + event));
}

struct MatchDayOwnClub : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        ASSERT_TRUE(w.Drain());
        FindObject("MatchDayScr")->AddChild(new RecordingObject("MatchDayProbe"));
        EventLog().clear();
    }
    MatchDayWorld w;
};

// A tactics change for the own club reorders the line-up; each state letter moves with its player.
TEST_F(MatchDayOwnClub, ATacticsChangeMovesTheStateLettersWithTheirPlayers)
{
    w.Push("MATCHCARD|TYPE=Y|TEAM=10|PLAYER=104|TIME=600|MSG=Booked|BALANCE=1 2 3");
    w.Push("MATCHCARD|TYPE=R|TEAM=10|PLAYER=110|TIME=700|MSG=Off|BALANCE=1 2 3");
    w.Push("MATCHINJURY|TEAM=10|PLAYER=102|TIME=800|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    const auto before = StateByPlayer(w);
    ASSERT_EQ(before.at("104"), "Y");
    ASSERT_EQ(before.at("110"), "R");
    ASSERT_EQ(before.at("102"), "I");

    // The line-up backwards, and a tactics change of the other club that must change nothing.
    auto ids = Words(w.OwnField(&CTeamData::PLAYERS));
    std::reverse(ids.begin(), ids.end());
    std::string reversed;
    for (const std::string& id : ids) reversed += (reversed.empty() ? "" : " ") + id;
    w.Push("MATCHTACTICS|TEAM=20|FORMATION=442|STYLE=BA|PLAYERS=201 202");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(StateByPlayer(w), before);
    w.Push("MATCHTACTICS|TEAM=10|FORMATION=442|STYLE=BA|PLAYERS=" + reversed);
    ASSERT_TRUE(w.Drain());

    EXPECT_EQ(w.OwnField(&CTeamData::PLAYERS), reversed);
    EXPECT_EQ(g_MatchSquadOrder, reversed);
    EXPECT_EQ(StateByPlayer(w), before);
    EXPECT_EQ(States(w.OwnField(&CTeamData::PLAYER_STATUS)).size(), ids.size());

    // A later card lands on the player's new place.
    w.Push("MATCHCARD|TYPE=Y|TEAM=10|PLAYER=101|TIME=900|MSG=Booked|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    auto after = before;
    after["101"] = "Y";
    EXPECT_EQ(StateByPlayer(w), after);
}

// Both pairs of one substitution swap places and states; the referee's clip starts once per pair;
// without a message the line names the second pair.
TEST_F(MatchDayOwnClub, ASubstitutionWithTwoPairsAppliesBoth)
{
    const auto ids = Words(w.OwnField(&CTeamData::PLAYERS));
    const auto place = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    const int lines = LineCount();
    w.Push("MATCHSUBSTITUTE|TEAM=10|ADD=112 113|REMOVE=106 107|TIME=2300");
    ASSERT_TRUE(w.Drain());

    const auto now = Words(w.OwnField(&CTeamData::PLAYERS));
    ASSERT_EQ(now.size(), ids.size());
    EXPECT_EQ(now[place("106")], "112");
    EXPECT_EQ(now[place("107")], "113");
    EXPECT_EQ(now[place("112")], "106");
    EXPECT_EQ(now[place("113")], "107");
    const auto states = StateByPlayer(w);
    EXPECT_EQ(states.at("112"), "P");
    EXPECT_EQ(states.at("113"), "P");
    EXPECT_EQ(states.at("106"), "T");
    EXPECT_EQ(states.at("107"), "T");
    EXPECT_EQ(states.at("101"), "");
    EXPECT_EQ(g_MatchSquadOrder, w.OwnField(&CTeamData::PLAYERS));
    EXPECT_EQ(EventsSeen("Ref1=START"), 2u);
    EXPECT_EQ(LineCount(), lines + 1);
    EXPECT_EQ(*NewestLine()->GetText(), "\n38Minutes\n" + Surname(113) + " on for " + Surname(107));

    // With a message, the message is the line.
    w.Push("MATCHSUBSTITUTE|TEAM=10|ADD=114 115|REMOVE=108 109|TIME=2400|MSG=Double change");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(*NewestLine()->GetText(), "\n40Minutes\nDouble change");
    EXPECT_EQ(EventsSeen("Ref1=START"), 4u);
}

// Cards and an injury of the other club start their clips and lines but never touch the own
// club's states, even for an ID the own squad holds.
TEST_F(MatchDayOwnClub, CardsForTheOtherClubLeaveTheOwnStatesAlone)
{
    const std::string statesBefore = w.OwnField(&CTeamData::PLAYER_STATUS);
    const struct {
        const char* line;
        const char* movie;
        const char* text;
    } cases[] = {
        {"MATCHCARD|TYPE=Y|TEAM=20|PLAYER=205|TIME=600|MSG=Booked away|BALANCE=40 20 40", "Ref2=START",
         "\n10Minutes\nBooked away"},
        {"MATCHCARD|TYPE=R|TEAM=20|PLAYER=104|TIME=660|MSG=Sent off away|BALANCE=30 20 50", "Ref3=START",
         "\n11Minutes\nSent off away"},
        {"MATCHCARD|TYPE=Y|TEAM=20|PLAYER=104|TIME=720|MSG=Booked again|BALANCE=35 20 45", "Ref2=START",
         "\n12Minutes\nBooked again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EventLog().clear();
        w.Push(c.line);
        ASSERT_TRUE(w.Drain());
        EXPECT_EQ(EventsSeen(c.movie), 1u);
        EXPECT_EQ(*NewestLine()->GetText(), c.text);
        EXPECT_EQ(w.OwnField(&CTeamData::PLAYER_STATUS), statesBefore);
    }
    EXPECT_EQ(TextOf("Balance"), "35%\n\n\n20%\n\n\n45%");
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());
}

// A goal queued while another screen was current has no time: digits and scorer change, the
// clock does not. A goal whose scorer the store does not hold leaves only the suffix.
struct GoalCase {
    const char* name;
    bool elsewhere;           // queued while the home screen was current
    const char* line;
    const char* home, *away;  // digit pictures after it
    const char* scorerH, *scorerA;
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const GoalCase& c)
{
    return out << c.name;
}

struct MatchDayGoals : MatchDayOwnClub, ::testing::WithParamInterface<GoalCase> {};

TEST_P(MatchDayGoals, ShowTheirDigitsAndScorerLine)
{
    const GoalCase& c = GetParam();
    w.Push("MATCHBALANCE|TIME=754|BALANCE=40 20 40");
    ASSERT_TRUE(w.Drain());
    ASSERT_EQ(TextOf("MatchTime"), "12:34");
    if (c.elsewhere) {
        SwitchScreen("HomeScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    }
    w.Push(c.line);
    if (c.elsewhere) {
        SwitchScreen("MatchDayScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    }
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("HmeScr"), c.home);
    EXPECT_EQ(GraphicOf("AwyScr"), c.away);
    EXPECT_EQ(TextOf("ScorerH"), c.scorerH == std::string("105") ? Surname(105) + "(10Mins)" : c.scorerH);
    EXPECT_EQ(TextOf("ScorerA"), c.scorerA);
    EXPECT_EQ(TextOf("MatchTime"), c.elsewhere ? "12:34" : "13:20");
    EXPECT_FALSE(g_MatchMoviePlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Match, MatchDayGoals,
    ::testing::Values(
        GoalCase{"ScoredWhileAway", true, "MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=600",
                 "generic\\one", "generic\\zero", "105", " "},
        GoalCase{"NoScorer", false, "MATCHSCORE|SCORE1=0|SCORE2=1|PLAYER=999|TEAM=20|TIME=800",
                 "generic\\zero", "generic\\one", " ", ""},
        GoalCase{"NoScorerPenalty", false, "MATCHSCORE|SCORE1=1|SCORE2=0|TEAM=10|TIME=800|TYPE=P",
                 "generic\\one", "generic\\zero", " (Pen)", " "},
        GoalCase{"NoScorerOwnGoal", false, "MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=999|TEAM=20|TIME=800|TYPE=O",
                 "generic\\one", "generic\\zero", " (OG)", " "}),
    [](const auto& info) { return std::string(info.param.name); });

// The crowd each competition gets: the first test the competition's name passes.
struct CrowdCase {
    const char* code;
    const char* folder;
    int chantSet;
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const CrowdCase& c)
{
    return out << c.code;
}

struct MatchDayCrowd : MatchDaySound, ::testing::WithParamInterface<CrowdCase> {
    const char* Division() const override { return GetParam().code; }
};

// The crowd loops loaded so far, by name.
std::set<std::string> LoopsLoaded()
{
    static int probes = 0;
    const std::string probe = "sounds\\crowdprobe" + std::to_string(probes++) + ".wav";
    std::set<std::string> loops;
    for (CSoundSample* s = LoadSound(probe.c_str(), true); s != nullptr; s = s->m_Next)
        if (s->m_Name.size() > 8 && s->m_Name.compare(s->m_Name.size() - 8, 8, "loop.wav") == 0)
            loops.insert(s->m_Name);
    return loops;
}

TEST_P(MatchDayCrowd, PlaysTheCompetitionsCrowd)
{
    const CrowdCase& c = GetParam();
    EXPECT_EQ(g_CrowdChantSet, c.chantSet);
    // The first entry, before the competition was known, took the fall-back crowd.
    std::set<std::string> expected = {"sounds\\division2\\loop.wav"};
    expected.insert(std::string("sounds\\") + c.folder + "\\loop.wav");
    EXPECT_EQ(LoopsLoaded(), expected);
}

INSTANTIATE_TEST_SUITE_P(Match, MatchDayCrowd,
                         ::testing::Values(CrowdCase{"DP", "premiership", 0}, CrowdCase{"D1", "premiership", 1},
                                           CrowdCase{"DC", "conference", 3}, CrowdCase{"D3", "conference", 3},
                                           CrowdCase{"EU", "european", 2}, CrowdCase{"CL", "european", 2},
                                           CrowdCase{"D2", "division2", 1}, CrowdCase{"LC", "division2", 1},
                                           CrowdCase{"CS", "division2", 1}, CrowdCase{"ZZ", "division2", 1}),
                         [](const auto& info) { return std::string(info.param.code); });

// In the edition with sound only a goal with a scorer and a time plays a goal clip.
struct MatchDayGoalClip : MatchDaySound {};

TEST_F(MatchDayGoalClip, OnlyATimedGoalWithAScorerPlaysOne)
{
    FindObject("MatchDayScr")->AddChild(new RecordingObject("MatchDayProbe"));
    const auto goalClips = [] {
        return std::count_if(EventLog().begin(), EventLog().end(), [](const std::string& e) {
            return e.rfind("MatchDayProbe:Goal", 0) == 0 && e.ends_with("=START");
        });
    };
    // Without a scorer, then while away: no clip.
    EventLog().clear();
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=999|TEAM=10|TIME=600");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one");
    EXPECT_EQ(goalClips(), 0);
    EXPECT_FALSE(g_MatchMoviePlaying);

    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    w.Push("MATCHSCORE|SCORE1=2|SCORE2=0|PLAYER=105|TEAM=10|TIME=700");
    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\two");
    EXPECT_EQ(goalClips(), 0);
    EXPECT_FALSE(g_MatchMoviePlaying);

    // The control: a goal seen live with its scorer.
    w.Push("MATCHSCORE|SCORE1=3|SCORE2=0|PLAYER=105|TEAM=10|TIME=800");
    ASSERT_TRUE(w.FramesUntil([] { return GraphicOf("HmeScr") == "generic\\three"; }));
    EXPECT_EQ(goalClips(), 1);
}

} // namespace
