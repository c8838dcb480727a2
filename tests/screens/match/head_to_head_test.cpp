// The head-to-head screen: the next match, its panels, the man-marking box and the countdown,
// and the match-day road from the stadium button through half time.
#include "head_to_head_fixture.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "support/recording_object.h"
#include "ui/list_box.h"

#include <algorithm>
#include <ctime>

namespace {

struct HeadToHead : ::testing::Test {
    // ASSERT_TRUE inside SetUp is fatal, so a world that fails to enter stops the test before its
    // body runs, and no test reads a half-built screen.
    void SetUp() override { ASSERT_TRUE(w.Enter()); }
    // Each test builds its own "Retail" world. CountDown shows this is the edition whose last
    // minute hands over to PrematchAnimScr; the "Dld" world stays on HeadToHeadScr.
    HeadToHeadWorld w{"Retail"};
};

TEST_F(HeadToHead, TheNextMatchFillsTheScreen)
{
    // The screen asks for the next match on entry. The test waits until the server has that line
    // before it answers with a record.
    ASSERT_TRUE(w.world.Server().WaitForLine("GETNEXTMATCH"));
    ASSERT_TRUE(w.Next("TEAM=20|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=EN|ROUND=6"));
    // GETMANAGER|ID=34 is the last request of the fill. Waiting for it after w.mark ensures every
    // request has reached the server before Sent() is read below.
    ASSERT_TRUE(w.world.Server().WaitForLineAfter(w.mark, "GETMANAGER|ID=34"));
    // The fill's road, in order: the opponent, the earlier meetings, one statistics request per
    // meeting, then each club and its manager.
    EXPECT_TRUE(InOrder(w.Sent(), {"GETNEXTMATCH", "GETTEAM|ID=20", "GETPREVMEETINGS|TEAM=20", "GETMATCHSTATS|ID=501",
                                   "GETMATCHSTATS|ID=502", "GETTEAM|ID=10", "GETMANAGER|ID=12", "GETTEAM|ID=20",
                                   "GETMANAGER|ID=34"}));
    EXPECT_EQ(g_TeamSubmitted, "1");
    // The alert is the record's TIME less 10800, so 1711206000 - 10800 = 1711195200.
    EXPECT_EQ(g_NextMatchAlertTime, 1711206000 - 10800);

    EXPECT_EQ(Text("Ex"), "FA Cup Quarter Final");
    // The time text carries two trailing spaces, the same form FormatHourMinute gives in
    // DatesAndTimes.
    EXPECT_EQ(Text("Mtime"), "15:00  ");
    EXPECT_EQ(Text("Dtime"), "Sat 23rd March");
    EXPECT_EQ(Text("HTeam0"), "Tarnwick Rovers");
    EXPECT_EQ(Text("Score0"), "2-1");
    EXPECT_EQ(Text("ATeam0"), "Hollin Bridge United");
    // The row's text sits in ATeam0, while its command id is read from aTeam0. The names are kept
    // as they stand, and the command names the opponent from the record.
    EXPECT_EQ(Own("aTeam0")->GetCommandId(), "TEAM=20");
    EXPECT_EQ(Text("HTeam1"), "Hollin Bridge United");
    EXPECT_EQ(Text("Score1"), "0-3");
    // A row with no meeting holds a single space rather than an empty string.
    EXPECT_EQ(Text("Score2"), " ") << "two meetings only";
    EXPECT_EQ(Text("HomeTeam"), "Tarnwick Rovers");
    EXPECT_EQ(Own("HomeTeam")->GetCommandId(), "TEAM=10");
    EXPECT_EQ(Text("AwayTeam"), "Hollin Bridge United");
    // The home shirt ends in "_Home" and the away one in "_home". Both spellings are pinned
    // exactly as the screen builds them.
    EXPECT_EQ(dynamic_cast<CStaticGraphic*>(Own("HShirt"))->GetGraphicName(), "shirts\\EN\\Tarnwick Rovers_Home");
    EXPECT_EQ(dynamic_cast<CStaticGraphic*>(Own("AHShirt"))->GetGraphicName(),
              "shirts\\EN\\Hollin Bridge United_home");

    // The panels: manager, nobody injured or suspended, the best of the first eleven.
    CScreenObject* home = Own("LBL");
    EXPECT_EQ(*home->FindChild("MANAGER")->GetText(), "Mara Tolvey");
    EXPECT_EQ(*home->FindChild("ManagerHeaderL")->GetText(), "manager");
    EXPECT_EQ(*home->FindChild("Inj0")->GetText(), "None");
    EXPECT_EQ(*home->FindChild("Sus0")->GetText(), "None");
    EXPECT_EQ(*home->FindChild("PTW")->GetText(), "First111 Surname111") << "skill 60 + place, first eleven";
    // The player to watch carries his id as the command, so his text and PLYR=111 must name the
    // same player.
    EXPECT_EQ(home->FindChild("PTW")->GetCommandId(), "PLYR=111");
    CScreenObject* away = Own("LBR");
    EXPECT_EQ(*away->FindChild("MANAGER")->GetText(), "Idris Kell");
    EXPECT_EQ(*away->FindChild("Inj20")->GetText(), "None");
    EXPECT_EQ(*away->FindChild("PtwHeaderR")->GetText(), "player to watch");
}

// The competition's band keeps the layout's height whatever the name's length, and no piece of
// an earlier band stays behind when the next match's name is shorter.
TEST_F(HeadToHead, TheCompetitionBandIsWholeForEveryNextMatch)
{
    CScreenObject* band = Own("Ex");
    CScreenObject* box = Own("MatchTypeBox");
    ASSERT_NE(band, nullptr);
    ASSERT_NE(box, nullptr);
    // The height is taken before any new record arrives, so each later band is measured against
    // the layout's own.
    const int height = band->GetHeight();
    const AppHarness& app = w.world.App();
    // CL round 1 gives the longest name in MatchTypes, "Champions League Preliminary Round". The
    // FR record follows it, so any leftover of the long band would show on the second pass.
    for (const char* next : {"TEAM=40|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=CL|ROUND=1",
                             "TEAM=41|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=FR"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(w.Next(next));
        // One frame is drawn so the back buffer holds the new band before its pixels are read.
        w.Frame();
        EXPECT_EQ(band->GetHeight(), height);
        // Each row of the band reads the same at both of its ends, away from the centred name;
        // below it lies the box's own face.
        const int left = band->GetX() + 2, right = band->GetX() + band->GetWidth() - 3;
        for (int y = band->GetY(); y < band->GetY() + band->GetHeight(); ++y)
            EXPECT_EQ(app.BackBufferPixel(left, y), app.BackBufferPixel(right, y)) << "row " << y;
        // The face is sampled inside the box, away from the band. Every pixel between the band's
        // foot and three pixels above the box's foot must match it.
        const CColour face = app.BackBufferPixel(box->GetX() + 6, box->GetY() + 4);
        for (int y = band->GetY() + band->GetHeight(); y < box->GetY() + box->GetHeight() - 3; ++y)
            for (int x : {left, right}) EXPECT_EQ(app.BackBufferPixel(x, y), face) << x << "," << y;
    }
}

TEST_F(HeadToHead, PanelsFollowInjuriesSuspensionsAndTheFirstEleven)
{
    struct Case {
        const char* club;
        std::vector<std::pair<std::string, std::string>> entries;  // name in the panel, text
        const char* watchCommand;
    };
    const Case cases[] = {
        // The suspended best yields; of two equal skills the earlier; an injured and suspended
        // player is in both lists.
        {"40",
         {{"Inj21", "First405 Last405"}, {"Sus21", "First402 Last402"}, {"Sus22", "First405 Last405"},
          {"PTW", "First403 Last403"}, {"MANAGER", "No Manager"}},
         "PLYR=403"},
        // "0" takes no place among the first eleven: the eleventh player counts, the twelfth not.
        {"41", {{"Inj20", "None"}, {"Sus20", "None"}, {"PTW", "First421 Last421"}}, "PLYR=421"},
        // Nobody of the first eleven available, and a player the name table lacks.
        {"42", {{"Inj21", "First431 Last431"}, {"Sus21", " Unknown"}, {"PTW", " Unknown"}}, ""},
    };
    for (const Case& c : cases) {
        // No ROUND is given with DP, so the band must read "Premiership Match" with no trailing
        // space, as in MatchTypes.
        ASSERT_TRUE(w.Next(std::string("TEAM=") + c.club + "|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=DP"));
        // VENUE=HOME puts the opponent, whose players these cases describe, in the right-hand
        // panel.
        CScreenObject* panel = Own("LBR");
        for (const auto& [name, text] : c.entries) {
            CScreenObject* entry = panel->FindChild(name);
            // A missing entry stops the case here, before the dereference on the next line.
            ASSERT_NE(entry, nullptr) << c.club << " " << name;
            EXPECT_EQ(*entry->GetText(), text) << c.club << " " << name;
        }
        // When nobody can be watched, the command is empty, as club 42's case expects.
        EXPECT_EQ(panel->FindChild("PTW")->GetCommandId(), c.watchCommand) << c.club;
        EXPECT_EQ(Text("Ex"), "Premiership Match");
    }
    // Of four earlier meetings the first three are shown.
    EXPECT_EQ(Text("Score0"), "1-1");
    EXPECT_EQ(Text("HTeam1"), "Tarnwick Rovers");
    EXPECT_EQ(Text("Score2"), "0-2");
    const auto sent = w.Sent();
    // The fourth meeting is not only hidden: its statistics are never asked for.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GETMATCHSTATS|ID=506"), 0);
}

TEST_F(HeadToHead, NoNextMatchIsShownOnceAndAsksForNothing)
{
    FindObject("HeadToHeadScr")->AddChild(new RecordingObject("ProbeSeason"));
    const size_t mark = w.world.Mark();
    // TEAM=0 is a record with no opponent. TIME=0 gives the alert no kick-off to count back from.
    ASSERT_TRUE(w.Next("TEAM=0|SUBMITTED=1|VENUE=HOME|TIME=0|DIVISION="));
    EXPECT_EQ(Text("Dtime"), "End of season");
    // With no kick-off, the alert is placed 600000 past the server time.
    EXPECT_EQ(g_NextMatchAlertTime, g_ServerTime + 600000);
    // The log is cleared after the fill, so only the five frames below are searched for Dtime.
    EventLog().clear();
    for (int n = 0; n < 5; ++n) w.Frame();
    EXPECT_TRUE(std::none_of(EventLog().begin(), EventLog().end(),
                             [](const std::string& e) { return e.find("Dtime") != std::string::npos; }));
    const auto sent = w.world.LinesSince(mark);
    // With no opponent, no earlier meetings are requested.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& l) { return l.starts_with("GETPREV"); }));
}

TEST_F(HeadToHead, AnAwayMatchPutsTheOpponentOnTheLeftEveryTime)
{
    // The same away record is sent twice. The second arrives on an already filled screen, so the
    // swap must not rest on the state the first one left.
    for (int record = 0; record < 2; ++record) {
        ASSERT_TRUE(w.Next("TEAM=20|SUBMITTED=0|VENUE=AWAY|TIME=1711206000|DIVISION=D1"));
        EXPECT_EQ(Text("HomeTeam"), "Hollin Bridge United") << record;
        EXPECT_EQ(Text("AwayTeam"), "Tarnwick Rovers") << record;
        EXPECT_FALSE(w.screen->IsOwnClubAtHome());
    }
    // SUBMITTED is kept as text, so "0" is stored rather than a number.
    EXPECT_EQ(g_TeamSubmitted, "0");
}

TEST_F(HeadToHead, ASilentServerEndsTheFillAtTheWaitLimit)
{
    // The short limit lets the unanswered meetings request give up quickly. The fill must still
    // finish with the fields that don't depend on it.
    SetWaitLimitForTests(300);
    // Club 30's meetings are never answered.
    ASSERT_TRUE(w.Next("TEAM=30|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=D1"));
    EXPECT_EQ(Text("AwayTeam"), "Marrowgate Athletic");
    EXPECT_EQ(Text("Mtime"), "15:00  ");
    // The unanswered meetings leave their rows at the single-space blank.
    EXPECT_EQ(Text("HTeam0"), " ");
    ASSERT_NE(Own("LBR")->FindChild("PTW"), nullptr);
    w.Frame();
    // A fill that timed out still leaves the screen current and drawable.
    EXPECT_EQ(GetCurrentScreenName(), "HeadToHeadScr");
}

TEST_F(HeadToHead, MeetingsOfAnotherClubAreNeverShown)
{
    ASSERT_TRUE(w.Next("TEAM=20|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=D1"));
    EXPECT_EQ(Text("HTeam0"), "Tarnwick Rovers");
    EXPECT_EQ(Text("Score1"), "0-3");
    // Club 30's meetings are never answered; the reply about club 20 is not theirs.
    SetWaitLimitForTests(300);
    const size_t mark = w.world.Mark();
    ASSERT_TRUE(w.Next("TEAM=30|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=D1"));
    const auto sent = w.world.LinesSince(mark);
    // No statistics are asked for, which shows the club 20 meetings reply was not taken as club
    // 30's.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& l) { return l.starts_with("GETMATCHSTATS"); }));
    for (const char* row : {"HTeam0", "Score0", "ATeam0", "HTeam1", "Score1", "ATeam1"}) EXPECT_EQ(Text(row), " ") << row;
    EXPECT_EQ(Text("AwayTeam"), "Marrowgate Athletic");
    // The wait limit is set back to 30000 after this test's unanswered club 30 fill.
    SetWaitLimitForTests(30000);
}

TEST_F(HeadToHead, ServerNumbersAtTheIntLimits)
{
    // Each row gives a server time, a kick-off text at or past an int limit, and the alert it must
    // yield.
    for (const KickOffAtLimit& c : kKickOffsAtIntLimits) {
        SCOPED_TRACE(std::to_string(c.serverTime) + " " + c.kickOff);
        // The server time is set before each record, since the alert for a record without a usable
        // kick-off is counted from it.
        g_ServerTime = c.serverTime;
        // No opponent: the record is taken without a fill.
        ASSERT_TRUE(w.Next(std::string("TEAM=0|SUBMITTED=0|VENUE=HOME|DIVISION=D1|TIME=") + c.kickOff));
        EXPECT_EQ(g_NextMatchAlertTime, c.alert);
    }

    // A countdown announced from the most negative delay has long passed once a second has.
    w.world.Server().Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=-2147483648");
    // Countdown is read while the record's lock is held, the same way every other test here reads
    // the match-day record.
    ASSERT_TRUE(WaitUntil([] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return match.Countdown != 0;
    }));
    w.Frame(2000);
    // On to the animation, which finds kick-off long past and hands on to the match.
    EXPECT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() != "HeadToHeadScr"; }));
}

TEST_F(HeadToHead, ManMarkingChoosesAMarkerThenTheMarked)
{
    ASSERT_TRUE(w.Next("TEAM=20|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=DP"));
    // The fill asks for clubs and managers it already holds without waiting for them; on a busy
    // machine those lines can reach the server only now, so the mark comes after them.
    ASSERT_TRUE(w.world.WaitForReplies());
    Own("Help")->Show();
    const size_t mark = w.world.Mark();
    SendEvent("OtherTeam4", "LUp");
    // A click on an opponent's row at step 0 changes nothing: the marker must come first.
    EXPECT_EQ(w.screen->GetMarkingStep(), 0) << "the marker comes from the own rows";
    SendEvent("MyTeam4", "LUp");
    EXPECT_EQ(Text("status"), "Select Man To Mark");
    // The chosen row is shown between {B} and {N}, and only while it stays chosen.
    EXPECT_EQ(Text("MyTeam4"), "{B}Surname106{N}");
    EXPECT_EQ(Text("MyTeam0"), "Surname102") << "the goalkeeper's place is left out";
    EXPECT_EQ(Text("Players"), "Tarnwick Rovers");
    EXPECT_EQ(Text("Opponents"), "Hollin Bridge United");
    SendEvent("OtherTeam9", "LUp");
    EXPECT_EQ(Text("status"), "Submit or Cancel");
    EXPECT_EQ(Text("OtherTeam9"), "{B}Away211{N}");
    SendEvent("MyTeam1", "LUp");
    // The home row chosen at step 0 still holds, so the MyTeam1 click was ignored.
    EXPECT_EQ(w.screen->GetHomeRowChoice(), 4) << "step 2 takes no more rows";
    SendEvent("Cancel", "LUp");
    EXPECT_EQ(w.screen->GetMarkingStep(), 0);
    EXPECT_EQ(Text("status"), "Select Man Marker");
    EXPECT_EQ(Text("MyTeam4"), "Surname106");
    // After Cancel, a marker is chosen and submitted at once. Submit hides the help bubble and
    // clears the row choice, but leaves the step at 1.
    SendEvent("MyTeam0", "LUp");
    SendEvent("Submit", "LUp");
    EXPECT_FALSE(Own("Help")->IsVisible());
    EXPECT_EQ(w.screen->GetHomeRowChoice(), -1);
    EXPECT_EQ(w.screen->GetMarkingStep(), 1) << "the step stays";
    w.Frame();
    const auto sent = w.world.LinesSince(mark);
    // Nothing is sent after the mark, so a marking choice stays on the client.
    EXPECT_TRUE(sent.empty()) << "a choice goes to nobody, but sent " << sent.front();
}

TEST_F(HeadToHead, TheMatchStartingLeadsToTheMatchDay)
{
    w.world.Server().Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(WaitUntil([] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        // MATCHSTART sets InProgress; one frame after that is enough to reach MatchDayScr.
        return match.InProgress != 0;
    }));
    w.Frame();
    EXPECT_EQ(GetCurrentScreenName(), "MatchDayScr");
}

// The last minute of a countdown hands over to the pre-match animation, in the edition with it.
void CountDown(HeadToHeadWorld& w, bool animation)
{
    // DELAY=120 leaves a full minute before the last minute begins.
    w.world.Server().Push("MATCHINIT|ID=77|TEAM1=10|TEAM2=20|DELAY=120");
    ASSERT_TRUE(WaitUntil([] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return match.Countdown != 0;
    }));
    // g_MatchDelayStart is when the countdown was announced, on the test clock.
    const uint32_t announced = g_MatchDelayStart.load();
    // If the clock reads announced+200, adding 59800 brings it to announced+60000, so exactly
    // 60000 has passed.
    g_ClockOffset += 60000 - (TestClock() - announced);  // exactly 60 s left
    w.world.App().Step();
    // At exactly 60 s left the countdown has not yet entered its last minute.
    EXPECT_EQ(GetCurrentScreenName(), "HeadToHeadScr");
    // One more 1000 takes the countdown into its last minute, where the editions differ.
    g_ClockOffset += 1000;
    w.world.App().Step();
    EXPECT_EQ(GetCurrentScreenName(), animation ? "PrematchAnimScr" : "HeadToHeadScr");
}

TEST_F(HeadToHead, TheLastMinuteHandsOverToThePrematchAnimation)
{
    CountDown(w, true);
}

TEST(HeadToHeadWithoutSound, TheCountdownWaitsForTheMatch)
{
    // This "Dld" world is built by hand because the fixture always enters a "Retail" one.
    HeadToHeadWorld w("Dld");
    ASSERT_TRUE(w.Enter());
    CountDown(w, false);
}

// Queued waits until the predicate holds on the match-day record, which is read under CRecordLock
// each time.
bool Queued(const std::function<bool(const CMatchDayData&)>& done)
{
    return WaitUntil([&] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return done(match);
    });
}

TEST(MatchDayRoad, FromTheStadiumButtonThroughHalfTimeAndBack)
{
    HeadToHeadWorld w("Dld");
    ASSERT_TRUE(w.Enter("HomeScr"));
    CScreenObject* stadium = FindObject("CommonScr")->FindChild("StadiumBut");
    ASSERT_NE(stadium, nullptr);
    // The click goes through the app at the button's centre, not through SendEvent, so the
    // screen's own hit test must find the button.
    w.world.App().LeftClick(stadium->GetX() + stadium->GetWidth() / 2, stadium->GetY() + stadium->GetHeight() / 2);
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HeadToHeadScr"; }));
    ASSERT_TRUE(w.Next("TEAM=20|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=DP"));
    EXPECT_EQ(Text("AwayTeam"), "Hollin Bridge United");

    // A countdown without the animation waits on this screen; the kick-off leads to the match.
    w.world.Server().Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=30");
    ASSERT_TRUE(Queued([](const CMatchDayData& m) { return m.Countdown != 0; }));
    w.Frame();
    // Without the animation, the countdown leaves the manager on this screen until MATCHSTART.
    EXPECT_EQ(GetCurrentScreenName(), "HeadToHeadScr");
    w.world.Server().Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));

    w.world.Server().Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=60 10 30");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    CScreenObject* halfTime = FindObject("HalfTimeScr");
    EXPECT_EQ(*halfTime->FindChild("TheScore")->GetText(), "1 : 0");
    EXPECT_EQ(*halfTime->FindChild("Name20")->GetText(), "Away201");
    EXPECT_EQ(dynamic_cast<CStaticGraphic*>(halfTime->FindChild("Name20"))->GetGraphicName(), "HalfTime\\Data2_y");

    w.world.Server().Push("MATCHSTATE|STATE=SECOND|TIME=2700|BALANCE=60 10 30");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    // The mark comes before MATCHSTOP, so the statistics request checked below is the one the stop
    // sets off.
    const size_t mark = w.world.Mark();
    w.world.Server().Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETMATCHSTATS|ID=77"));
}

TEST(HeadToHeadTexts, DatesAndTimes)
{
    struct Case {
        int day, hour, minute;
        const char* withMonth;
        const char* withoutMonth;
        const char* time;
    };
    // The days cover every ordinal form: 1st, 2nd and 3rd, then 11th, 12th and 13th, which take
    // "th", and 21st, 22nd, 23rd and 31st.
    const Case cases[] = {
        {1, 9, 5, "Fri 1st March", "Fri 1st", "09:05  "},     {2, 15, 0, "Sat 2nd March", "Sat 2nd", "15:00  "},
        {3, 0, 0, "Sun 3rd March", "Sun 3rd", "00:00  "},      {11, 23, 59, "Mon 11th March", "Mon 11th", "23:59  "},
        {12, 12, 30, "Tue 12th March", "Tue 12th", "12:30  "}, {13, 7, 7, "Wed 13th March", "Wed 13th", "07:07  "},
        {21, 1, 1, "Thu 21st March", "Thu 21st", "01:01  "},   {22, 2, 2, "Fri 22nd March", "Fri 22nd", "02:02  "},
        {23, 15, 0, "Sat 23rd March", "Sat 23rd", "15:00  "},  {31, 20, 45, "Sun 31st March", "Sun 31st", "20:45  "},
    };
    for (const Case& c : cases) {
        // The zero-filled tm gives timegm no stray fields. gmtime_r then fills tm_wday, which the
        // day name needs, in UTC whatever the machine's zone.
        std::tm tm {};
        tm.tm_year = 2024 - 1900;
        // tm_mon counts from 0, so 2 is March, and tm_year counts from 1900.
        tm.tm_mon = 2;
        tm.tm_mday = c.day;
        tm.tm_hour = c.hour;
        tm.tm_min = c.minute;
        const time_t t = timegm(&tm);
        std::tm utc {};
        gmtime_r(&t, &utc);
        EXPECT_EQ(FormatDayMonth(utc, true), c.withMonth);
        EXPECT_EQ(FormatDayMonth(utc, false), c.withoutMonth);
        EXPECT_EQ(FormatHourMinute(utc), c.time);
    }
}

TEST(HeadToHeadTexts, MatchTypes)
{
    struct Case {
        const char* division;
        const char* round;
        const char* text;
    };
    // A known division with an unknown or non-numeric round keeps its trailing space, an unknown
    // division gives "", and an empty division with a round gives " ".
    const Case cases[] = {
        {"EN", "6", "FA Cup Quarter Final"}, {"EN", "9", "FA Cup "},   {"DP", "12", "Premiership Match "},
        {"DP", "", "Premiership Match"},     {"CL", "1", "Champions League Preliminary Round"},
        {"LC", "x", "League Cup "},          {"XX", "", ""},            {"", "2", " "},
        // Rounds at and past the ends of an int name no round.
        {"EN", "-2147483648", "FA Cup "},    {"EN", "-99999999999", "FA Cup "}, {"EN", "2147483647", "FA Cup "},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchTypeText(c.division, c.round), c.text) << c.division << c.round;
}

} // namespace
