// The match-day screen's commentary ticker and sound cues, its movies and crowd in the edition
// with sound, and the in-match tactics and substitutes pop-ups.
#include "match_day_fixture.h"
#include "platform/sound.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/match/match_tactics_popup.h"
#include "screens/match/substitute_screen.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"

#include <algorithm>
#include <vector>


namespace {

// The commentary list box the ticker writes into; each commentary event adds one child, and the
// newest is the last.
CListBox* Lines()
{
    return dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
}

// Reads the child at the highest index, which is the line still being revealed; the list must
// already hold at least one line.
std::string NewestText()
{
    CListBox* list = Lines();
    return *list->GetChild(list->GetChildCount() - 1)->GetText();
}

// rfind with a start position of 0 only tests a match at the front, so "MATCHTACTICS|AGGRESSION=4"
// counts but a line that merely contains the prefix later does not.
bool Sent(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Each test starts on the match-day screen with match 77 between the own club 10 and club 20, and
// all the world's start-up replies already handled.
struct MatchDayTicker : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        ASSERT_TRUE(w.Drain());
        // The world's replies for the own club carry no states; none may land on the states a
        // test gives the club.
        ASSERT_TRUE(w.world.WaitForReplies());
    }

    // Pushes a commentary line and runs frames until its line is complete; the clock reading
    // at which each character first showed.
    std::vector<uint32_t> Reveal(const std::string& message)
    {
        // Counting before the push lets the first wait tell the new line apart from any earlier
        // one.
        const int before = Lines()->GetChildCount();
        w.Push("MATCHEVENT|TIME=60|MSG=" + message);
        EXPECT_TRUE(w.FramesUntil([&] { return Lines()->GetChildCount() == before + 1; }));
        std::vector<uint32_t> shownAt;
        // Each frame adds one clock reading for every character that appeared since the last
        // frame, so characters shown in the same frame share a reading; a lone space is a line
        // with nothing shown yet. The wait ends on the ticker going idle rather than on a length,
        // because cues cut out of the text make the final length unknown beforehand.
        w.FramesUntil([&] {
            const std::string text = NewestText() == " " ? "" : NewestText();
            while (shownAt.size() < text.size()) shownAt.push_back(TestClock());
            return w.screen->IsTickerIdle();
        }, 20000);
        return shownAt;
    }

    MatchDayWorld w;
};

TEST_F(MatchDayTicker, StopsAfterSentenceMarksAndNoEventWhileALineShows)
{
    // The screen puts the minute heading built from TIME=60 in front of the message, so the
    // complete first line is this string.
    const std::string full = "\n1Minutes\nSave! Corner.";
    const int before = Lines()->GetChildCount();
    w.Push("MATCHEVENT|TIME=60|MSG=Save! Corner.");
    w.Push("MATCHEVENT|TIME=70|MSG=Next");
    ASSERT_TRUE(w.FramesUntil([&] { return Lines()->GetChildCount() == before + 1; }));
    CScreenObject* first = Lines()->GetChild(before);
    uint32_t bangAt = 0, cornerAt = 0;
    // The clock is read when '!' and then 'C' first show; once a second child appears, the first
    // line must already hold all of its text.
    ASSERT_TRUE(w.FramesUntil([&] {
        const std::string text = *first->GetText();
        if (bangAt == 0 && text.find('!') != std::string::npos) bangAt = TestClock();
        if (cornerAt == 0 && text.find('C') != std::string::npos) cornerAt = TestClock();
        if (Lines()->GetChildCount() == before + 1) return false;
        EXPECT_EQ(text, full) << "the next event came before the line was complete";
        return true;
    }));
    // '!' ends a sentence, so at least a second must pass before the next sentence begins.
    EXPECT_GE(cornerAt - bangAt, 1000u);
}

TEST_F(MatchDayTicker, ALineShownForLongRunsOnWithoutStops)
{
    const std::string message = "A. B. C. D. E. F. G. H. I. J. K. L.";
    const std::vector<uint32_t> shownAt = Reveal(message);
    // One reading per character, heading included, shows that no character was dropped.
    ASSERT_EQ(shownAt.size(), std::string("\n1Minutes\n").size() + message.size());
    // Twelve stops of a second would take 12 s; after 7.5 s the rest comes a frame a character,
    // so no later gap is a stop. Counted in gaps, not total time, so a slow machine's long frames
    // do not count against it.
    bool pastLimit = false;
    // Gaps are checked only once the previous character was shown 7.5 s or more after the first
    // one; each of those gaps must be shorter than a one-second stop.
    for (size_t i = 1; i < shownAt.size(); ++i) {
        if (shownAt[i - 1] - shownAt.front() < 7500u) continue;
        pastLimit = true;
        EXPECT_LT(shownAt[i] - shownAt[i - 1], 1000u) << "a stop after 7.5 s, at character " << i;
    }
    EXPECT_TRUE(pastLimit) << "the line ended before 7.5 s, so the limit was never reached";
}

TEST_F(MatchDayTicker, BracketsAreCutOutAtTheRevealPosition)
{
    // text and revealed go into PlaySoundCue; cut is its return value; after and step are the text
    // and step it should leave.
    struct Case {
        const char* text;
        unsigned revealed;
        bool cut;
        const char* after;
        unsigned step;
    };
    // Each bracket is cut at or after the reveal position, and step becomes 0 whenever nothing is
    // left there. "ab[note]cd" at 2 keeps step 1 because 'c' follows; a cue at the end, or an
    // unclosed bracket, leaves "ab" at 2 and step 0; in "x]y[z" the stray ']' before position 3
    // stays and only "[z" goes; "plain" has no bracket, so it returns false and changes nothing.
    const Case cases[] = {
        {"[SFXPlay:whistle Vol=50] Kick off", 0, true, " Kick off", 1},
        {"ab[note]cd", 2, true, "abcd", 1},
        {"ab[SFXFadeIn:cheer Duration=2000 Loop=1]", 2, true, "ab", 0},
        {"ab[never closed", 2, true, "ab", 0},
        {"x]y[z", 3, true, "x]y", 0},
        {"[SFXPlay:..\\x]go", 0, true, "go", 1},
        {"plain", 1, false, "plain", 1},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // step starts at 1 in every case, not at the expected value.
        unsigned revealed = c.revealed, step = 1;
        EXPECT_EQ(w.screen->PlaySoundCue(text, revealed, step), c.cut) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
        EXPECT_EQ(revealed, c.revealed) << c.text;
        EXPECT_EQ(step, c.step) << c.text;
    }
    // On screen the cue never shows.
    const std::vector<uint32_t> shownAt = Reveal("[SFXPlay:whistle Vol=50] Kick off");
    // The shown line is the heading and the text with the cue removed; the space after the cue
    // remains.
    EXPECT_EQ(NewestText(), "\n1Minutes\n Kick off");
}

// Adds two helpers: the server lines since a mark, and a mouse-up on a named widget followed by
// one frame, so the screen acts on it before the test checks.
struct MatchDayPopUps : MatchDayTicker {
    std::vector<std::string> Since(size_t mark) { return w.world.LinesSince(mark); }
    void Release(const std::string& name)
    {
        SendEvent(name, "LUp");
        w.Frame();
    }
};

TEST_F(MatchDayPopUps, TacticsGoOutOnceAndHoldTheButtonsUntilAnswered)
{
    Release("TacticsBut");
    ASSERT_TRUE(Widget("TacticsPopUp")->IsVisible());
    EXPECT_EQ(GraphicOf("TacticsHomeShirt"), "shirts\\EN\\Tarnwick Rovers_Home");
    EXPECT_EQ(GraphicOf("TacticsAwayShirt"), "shirts\\EN\\Tarnwick Rovers_Away");
    EXPECT_EQ(TextOf("TeamName"), "Tarnwick Rovers");

    // 4 - 3 - 3, Long Ball, Hard.
    dynamic_cast<CListButton*>(Widget("FormBut"))->SetSelection(0);
    Release("FormButRht");
    EXPECT_EQ(GraphicOf("TacticsForm"), "tacticspopup\\433");
    dynamic_cast<CListButton*>(Widget("StyleBut"))->SetSelection(2);
    Release("StyleButLft");
    EXPECT_EQ(GraphicOf("TacticsPitch"), "tacticspopup\\balanced_pitch");  // Passing
    Release("StyleButRht");
    dynamic_cast<CListButton*>(Widget("AggBut"))->SetSelection(3);

    // The mark comes before the cancel, so a line sent by the cancel would be counted below.
    size_t mark = w.world.Mark();
    Release("TacticsCancel");
    EXPECT_FALSE(Widget("TacticsPopUp")->IsVisible());
    Release("TacticsBut");
    EXPECT_EQ(GraphicOf("TacticsForm"), "tacticspopup\\433") << "the formation picked before stays";
    dynamic_cast<CListButton*>(Widget("AggBut"))->SetSelection(3);
    Release("TacticsSubmit");
    const std::string players = w.OwnField(&CTeamData::PLAYERS);
    // The expected line lists its keys in alphabetical order.
    const std::string expected =
        "MATCHTACTICS|AGGRESSION=4|FORMATION=433|ID=77|PLAYERS=" + players + "|STYLE=LP";
    ASSERT_TRUE(w.world.StepUntil([&] { return Sent(Since(mark), "MATCHTACTICS"); }));
    const auto sent = Since(mark);
    // Exactly one MATCHTACTICS line since the mark: the submit sent one and the cancel sent none.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("MATCHTACTICS", 0) == 0; }), 1)
        << "the cancel sent nothing";
    EXPECT_NE(std::find(sent.begin(), sent.end(), expected), sent.end());
    // The own club's record holds the new tactics as soon as they are submitted, before the server
    // has answered.
    EXPECT_EQ(w.OwnField(&CTeamData::FORMATION), "433");
    EXPECT_EQ(w.OwnField(&CTeamData::STYLE), "LP");
    EXPECT_EQ(w.OwnField(&CTeamData::AGGRESSION), "4");
    EXPECT_FALSE(Widget("TacticsPopUp")->IsVisible());

    // Both buttons are inert until the server's tactics event for the own club...
    EXPECT_TRUE(w.screen->IsRequestPending());
    Release("TacticsBut");
    Release("SubstituteBut");
    EXPECT_FALSE(Widget("TacticsPopUp")->IsVisible());
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());
    // A tactics event for club 20 must leave the request pending.
    w.Push("MATCHTACTICS|TEAM=20|FORMATION=442|STYLE=BA|PLAYERS=201");
    ASSERT_TRUE(w.Drain());
    EXPECT_TRUE(w.screen->IsRequestPending()) << "another club's tactics answer nothing";
    w.Push("MATCHTACTICS|TEAM=10|FORMATION=433|STYLE=LP|PLAYERS=" + players);
    ASSERT_TRUE(w.Drain());
    EXPECT_FALSE(w.screen->IsRequestPending());

    // ...or for 30 s without an answer.
    Release("TacticsBut");
    Release("TacticsSubmit");
    EXPECT_TRUE(w.screen->IsRequestPending());
    // The test clock also runs in real time, so the step before the limit leaves room for a slow run.
    w.Frame(CMatchDayScreen::kRequestTimeoutMs - 5000);
    EXPECT_TRUE(w.screen->IsRequestPending());
    w.Frame(5100);
    EXPECT_FALSE(w.screen->IsRequestPending());
}

TEST_F(MatchDayPopUps, PopUpsAlreadyOpenStillSendWhileARequestIsPending)
{
    {
        // The lock is held only inside this block, so it is released before any frame runs; the 17
        // states are eleven P followed by six S.
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        club->PLAYER_STATUS = "P P P P P P P P P P P S S S S S S";
    }
    // Counts lines equal to the whole given line, so a duplicate send would show as 2.
    const auto count = [&](size_t mark, const std::string& line) {
        const auto sent = Since(mark);
        return std::count(sent.begin(), sent.end(), line);
    };
    // The tactics pop-up is open when an own-club injury opens the substitutes pop-up.
    Release("TacticsBut");
    ASSERT_TRUE(Widget("TacticsPopUp")->IsVisible());
    // An injury to the own club's player 106 opens the substitutes pop-up while the tactics pop-up
    // is still open.
    w.Push("MATCHINJURY|TEAM=10|PLAYER=106|TIME=600|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    ASSERT_TRUE(Widget("SubstituteScr")->IsVisible());
    size_t mark = w.world.Mark();
    // Slot 11 is the first substitute (112) and slot 5 the sixth man (106); each ID in the sent
    // line is followed by a space.
    Release("11");
    Release("5");
    Release("SubsPopUpSubmit");
    ASSERT_TRUE(w.world.StepUntil([&] { return count(mark, "MATCHSUBSTITUTE|ADD=112 |ID=77|REMOVE=106 ") == 1; }));
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());
    ASSERT_TRUE(w.screen->IsRequestPending());

    // The tactics chosen in the pop-up still open go out and close it.
    mark = w.world.Mark();
    Release("TacticsSubmit");
    EXPECT_FALSE(Widget("TacticsPopUp")->IsVisible());
    EXPECT_TRUE(w.world.StepUntil([&] { return Sent(Since(mark), "MATCHTACTICS"); }));
    EXPECT_TRUE(w.screen->IsRequestPending());

    // A second injury while the tactics wait for their answer: its substitution goes out too.
    w.Push("MATCHINJURY|TEAM=10|PLAYER=107|TIME=700|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    ASSERT_TRUE(Widget("SubstituteScr")->IsVisible());
    mark = w.world.Mark();
    Release("12");
    Release("6");
    Release("SubsPopUpSubmit");
    EXPECT_TRUE(w.world.StepUntil([&] { return count(mark, "MATCHSUBSTITUTE|ADD=113 |ID=77|REMOVE=107 ") == 1; }));
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());
}

TEST_F(MatchDayPopUps, AStyleCyclerBelowItsFirstOptionPicksTheFirstStyle)
{
    Release("TacticsBut");
    auto* style = dynamic_cast<CListButton*>(Widget("StyleBut"));
    // A selection below the first, which the arrows step without wrapping.
    style->SetOptions(g_StyleMenu, -3);
    Release("StyleButRht");
    ASSERT_LT(style->GetSelection(), 0);
    EXPECT_EQ(GraphicOf("TacticsPitch"), PitchOfStyle(g_StyleCodes[0]));
    const size_t mark = w.world.Mark();
    Release("TacticsSubmit");
    // The own club's style is set on submit, before any answer from the server.
    EXPECT_EQ(w.OwnField(&CTeamData::STYLE), g_StyleCodes[0]);
    EXPECT_TRUE(w.world.StepUntil([&] { return Sent(Since(mark), "MATCHTACTICS"); }));
}

TEST_F(MatchDayPopUps, StylesShowTheirPitch)
{
    Release("TacticsBut");
    struct Case {
        int style;
        const char* pitch;
    };
    for (const Case& c : {Case {3, "tacticspopup\\attacking_pitch"}, Case {4, "tacticspopup\\defensive_pitch"},
                          Case {1, "tacticspopup\\balanced_pitch"}, Case {2, "tacticspopup\\balanced_pitch"}}) {
        // A left step from the next option lands on the style wanted.
        dynamic_cast<CListButton*>(Widget("StyleBut"))->SetSelection((c.style + 1) % 5);
        Release("StyleButLft");
        EXPECT_EQ(GraphicOf("TacticsPitch"), c.pitch) << g_StyleCodes[c.style];
    }
}

TEST_F(MatchDayPopUps, ASubstitutionIsSentOnlyWhenASlotIsUsed)
{
    Release("SubstituteBut");
    ASSERT_TRUE(Widget("SubstituteScr")->IsVisible());
    size_t mark = w.world.Mark();
    // Submitting with no slot used closes the pop-up but sends nothing, so no request is pending.
    Release("SubsPopUpSubmit");
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible()) << "the pop-up closes either way";
    EXPECT_FALSE(w.screen->IsRequestPending()) << "nothing went out";

    // The bench may come on once the club's states say so; the first substitute replaces the
    // sixth man.
    {
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        club->PLAYER_STATUS = "P P P P P P P P P P P S S S S S S";
    }
    Release("SubstituteBut");
    // The 17 states give a squad of 17 IDs to choose from.
    ASSERT_EQ(w.screen->GetSubstitutes()->GetSquadIds().size(), 17u);
    Release("11");
    Release("5");
    Release("SubsPopUpSubmit");
    EXPECT_TRUE(w.screen->IsRequestPending());
    ASSERT_TRUE(w.world.StepUntil([&] { return Sent(Since(mark), "MATCHSUBSTITUTE"); }));
    const auto sent = Since(mark);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "MATCHSUBSTITUTE|ADD=112 |ID=77|REMOVE=106 "), sent.end());
    // Only the substitution goes out; no tactics line comes with it.
    EXPECT_FALSE(Sent(sent, "MATCHTACTICS"));
    // The server's substitution event for the own club ends the pending request.
    w.Push("MATCHSUBSTITUTE|TEAM=10|ADD=112|REMOVE=106|TIME=600|MSG=Change");
    ASSERT_TRUE(w.Drain());
    EXPECT_FALSE(w.screen->IsRequestPending());
}

TEST_F(MatchDaySound, CuesPlayTheirSoundAndUnsafeNamesNothing)
{
    // The Ball widget appears only in the edition with sound, which these tests use.
    ASSERT_NE(Widget("Ball"), nullptr);
    // With every channel stopped, the number of free channels equals the number of channels.
    for (int c = 0; c < GetChannelCount(); ++c) StopChannel(c);
    // A cue whose name contains "..\\" is still cut from the text (true), but no channel starts.
    std::string text = "[SFXPlay:..\\x] a";
    unsigned revealed = 0, step = 1;
    ASSERT_TRUE(w.screen->PlaySoundCue(text, revealed, step));
    EXPECT_EQ(CountFreeChannels(), GetChannelCount());

    // Both values are out of range; the channel playing the cue is found because its buffer is the
    // whistle sample's chunk.
    text = "[SFXPlay:whistle Vol=250 Pan=-300] Kick off";
    ASSERT_TRUE(w.screen->PlaySoundCue(text, revealed, step));
    CSoundSample* whistle = LoadSound("sounds\\premiership\\whistle.wav", false);
    ASSERT_NE(whistle, nullptr);
    ASSERT_TRUE(whistle->HasData());
    const auto playing = std::find_if(std::begin(g_Channels), std::end(g_Channels),
                                      [&](const CSoundChannel& c) { return c.m_Buffer == whistle->m_Chunk; });
    ASSERT_NE(playing, std::end(g_Channels));
    EXPECT_EQ(playing->m_TargetVolume, 100) << "the volume is clamped";
}

TEST_F(MatchDaySound, NoChantTakesOneOfTheLastTwoChannels)
{
    CSoundSample* loop = LoadSound("sounds\\premiership\\loop.wav", false);
    for (int c = 0; c < GetChannelCount(); ++c) StopChannel(c);
    // Three looping channels leave two free, so there are five channels in all.
    for (int busy = 0; busy < 3; ++busy) PlaySound(loop, true, 10, 0);
    ASSERT_EQ(CountFreeChannels(), 2);
    // 600 frames start no chant while only two channels are free.
    for (int n = 0; n < 600; ++n) w.Frame();
    EXPECT_EQ(CountFreeChannels(), 2);
    // With three free, the same frames start a chant.
    StopChannel(0);
    EXPECT_TRUE(w.FramesUntil([] { return CountFreeChannels() < 3; }, 3000));
}

TEST_F(MatchDaySound, HalfTimeWaitsForTheRefereeAndTheSwitchStopsTheChannels)
{
    EXPECT_LT(CountFreeChannels(), GetChannelCount()) << "the crowd plays";
    // The half-time screen asks for statistics this world never sends; it need not wait long.
    SetWaitLimitForTests(200);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=1 2 3");
    // An empty event queue shows that the screen has taken the half-time state.
    ASSERT_TRUE(w.FramesUntil([] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return match.Events.empty();
    }));
    // One more frame still leaves the match-day screen current while the referee's movie plays.
    w.Frame();
    EXPECT_EQ(GetCurrentScreenName(), "MatchDayScr") << "the referee's movie runs first";
    EXPECT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    // After the switch to half time, every channel is free again.
    EXPECT_EQ(CountFreeChannels(), GetChannelCount());
}

TEST_F(MatchDaySound, AGoalHoldsTheQueueUntilAMovieEnds)
{
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=600");
    w.Push("MATCHBALANCE|TIME=610|BALANCE=10 20 70");
    ASSERT_TRUE(w.FramesUntil([] { return GraphicOf("HmeScr") == "generic\\one"; }));
    EXPECT_TRUE(g_MatchMoviePlaying);
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        // The balance event is still queued behind the goal while the movie plays.
        EXPECT_EQ(match.Events.size(), 1u);
    }
    // The movie's end event names its file; after it the queue moves on, and the balance shows as
    // three percentages separated by line breaks.
    SendEvent("VideoEnds", "movies\\goal1.bik");
    EXPECT_FALSE(g_MatchMoviePlaying);
    ASSERT_TRUE(w.FramesUntil([] { return TextOf("Balance") == "10%\n\n\n20%\n\n\n70%"; }));
}

} // namespace
