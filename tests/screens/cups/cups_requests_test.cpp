// What the cups and fixtures screens ask the server for: on entering, on a tab and on the
// week buttons.
#include "cups_app.h"

namespace {
using Lines = std::vector<std::string>;
}

// Entering a cup screen asks for the server time, then results and fixtures of round 1. A round
// tab asks for its own round in the same order. Clicking the tab already shown sends nothing.
TEST(CupsRequests, CupTabsAskForTheirRoundOnce)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    // Settled returns a point past every line sent during login, so the expected list starts with
    // the screen's own requests.
    size_t from = app.Settled();
    app.Enter("CupEnglishScr");
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=EN|ROUND=1"),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=EN|ROUND=1", "GETFIXTURES|DIVISION=EN|ROUND=1"}));
    EXPECT_EQ(app.Text("RoundName"), "First Round");

    // The previous SentUntil already waited for the last request of round 1, so the plain line
    // count is a good enough starting point.
    from = app.LineCount();
    app.Click("RoundTab3");
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=EN|ROUND=3"),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=EN|ROUND=3", "GETFIXTURES|DIVISION=EN|ROUND=3"}));
    EXPECT_EQ(app.Text("RoundName"), "Third Round");
    EXPECT_EQ(app.Texts(2), (Lines {"No Fixtures Arranged"}));
    // Tab buttons count from 1 while round lists and pop-ups count from 0: RoundTab3 shows list 2
    // and RoundPopUp2.
    EXPECT_TRUE(app.Shown("RoundPopUp2")->IsVisible());
    EXPECT_FALSE(app.Shown("RoundPopUp0")->IsVisible());

    // The shown tab again asks for nothing; a marker line shows that nothing came before it.
    from = app.LineCount();
    app.Click("RoundTab3");
    // The marker goes out on the same connection after anything the second click sent. So a reply
    // holding only MARK proves the click asked for nothing.
    SendToServer("MARK");
    EXPECT_EQ(app.SentUntil(from, "MARK"), (Lines {"MARK"}));
}

// The group tab also asks for the league table of its round. The knock-out tab asks for rounds 4,
// 5 and 6, each as results then fixtures.
TEST(CupsRequests, ChampionsLeagueStagesAskForTablesAndTheKnockOutRounds)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupChampionScr");
    // Settled is taken after entering, so round 1's entry requests are left out of the comparison.
    size_t from = app.Settled();
    app.Click("RoundTab2");
    EXPECT_EQ(app.SentUntil(from, "GETLEAGUETABLE|DIVISION=CL|ROUND=2"),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=CL|ROUND=2", "GETFIXTURES|DIVISION=CL|ROUND=2",
                      "GETLEAGUETABLE|DIVISION=CL|ROUND=2"}));
    from = app.LineCount();
    app.Click("RoundTab4");
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=CL|ROUND=6"),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=CL|ROUND=4", "GETFIXTURES|DIVISION=CL|ROUND=4",
                      "GETRESULTS|DIVISION=CL|ROUND=5", "GETFIXTURES|DIVISION=CL|ROUND=5",
                      "GETRESULTS|DIVISION=CL|ROUND=6", "GETFIXTURES|DIVISION=CL|ROUND=6"}));
    EXPECT_EQ(app.Text("RoundName"), "Knock Out Stage");
}

// Friendly requests carry the week's start and its length in seconds: 7 × 86400 = 604800.
TEST(CupsRequests, FriendliesAskForTheWeekThatStartsToday)
{
    // 5 March 2002, 15:00 UTC: the week starts at that day's midnight.
    CupsApp app("UTC", 1015340400);
    app.Online(CupsLoginChain());
    const size_t from = app.Settled();
    app.Enter("FriendlyScr");
    // 1015340400 − 15 × 3600 = 1015286400, the start of 5 March in UTC.
    const std::string w = "1015286400";
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=FR|DURATION=604800|ROUND=1|TIME=" + w),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=FR|DURATION=604800|ROUND=1|TIME=" + w,
                      "GETFIXTURES|DIVISION=FR|DURATION=604800|ROUND=1|TIME=" + w}));
    EXPECT_EQ(app.Text("RoundName"), "Friendly Matches");
}

// The week is counted in local days, so its start in seconds shifts by an hour across the change
// to summer time.
TEST(CupsRequests, LeagueWeekOpensOnTheOwnDivisionAndStepsByLocalWeeks)
{
    // 29 March 2003 in London, the day before the clocks go forward.
    CupsApp app("Europe/London", 1048896000 + 10 * 3600);
    app.Online(CupsLoginChain("D2"));
    size_t from = app.Settled();
    app.Enter("FixtureScr");
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=D2|DURATION=604800|TIME=1048896000"),
              (Lines {"GETTIME", "GETRESULTS|DIVISION=D2|DURATION=604800|TIME=1048896000",
                      "GETFIXTURES|DIVISION=D2|DURATION=604800|TIME=1048896000"}));
    // The own club plays in D2, so the screen opens on the second division's tab.
    EXPECT_EQ(app.Screen()->GetShownTab(), 2) << "division two";
    EXPECT_EQ(app.Text("Date"), "29th - 4th April 2003");

    from = app.LineCount();
    app.Click("NextBut");
    // Adding 604800 to 1048896000 gives 1049500800. Local midnight of 5 April is an hour earlier,
    // 1049497200, because the clocks went forward on 30 March.
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=D2|DURATION=604800|TIME=1049497200").back(),
              "GETFIXTURES|DIVISION=D2|DURATION=604800|TIME=1049497200");
    EXPECT_EQ(app.Text("Date"), "5th - 11th April 2003");
    from = app.LineCount();
    app.Click("PrevBut");
    // Going back lands on 1048896000, not on 1049497200 − 604800 = 1048892400.
    EXPECT_TRUE(app.Server().WaitForLineAfter(from, "GETRESULTS|DIVISION=D2|DURATION=604800|TIME=1048896000"));
    EXPECT_EQ(app.Screen()->GetWeekStart(), 1048896000);
}

// Without a connection, stepping the client neither replaces the placeholder row nor opens the
// wait box.
TEST(CupsRequests, OfflineNothingIsSentAndThePlaceholderStays)
{
    CupsApp app;
    app.Offline();
    app.Enter("CupLeagueScr");
    for (int i = 0; i < 5; ++i) app.App().Step();
    EXPECT_EQ(app.Texts(0), (Lines {"No Fixtures Arranged"}));
    EXPECT_FALSE(app.Visible("Wait"));
}
