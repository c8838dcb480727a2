// The news screen online: what it asks for, which page it opens on, the week's date range, and
// the stories it takes from the store, one a frame and only for the page shown.
#include "news_app.h"

namespace {
using Lines = std::vector<std::string>;
}

TEST(NewsScreen, AsksForTheWeekSinceSundayAndOpensOnTheOwnDivision)
{
    NewsApp app; // Wednesday 9 October 2002, 10:00
    app.LogIn("D1");
    app.Enter("NewsScr");
    // Sunday 6 October 10:00 is 1034157600 minus 259200, which is three whole days of 86400
    // seconds. The week start keeps the clock's time of day and does not drop back to midnight.
    EXPECT_TRUE(app.Server().WaitForLine("GETNEWS|TIME=01033898400")) << "Sunday 6 October, 10:00, after a 0";
    EXPECT_EQ(app.News()->GetShownPage(), 2);
    EXPECT_TRUE(app.Shown("DivisionPopUp2")->IsVisible());
    for (int n : {0, 1, 3, 4, 5}) EXPECT_FALSE(app.Shown("DivisionPopUp" + std::to_string(n))->IsVisible()) << n;
    EXPECT_EQ(app.Text("DateRange2"), "6th - 9th October 2002");
    for (int n = 0; n < kNewsPages; ++n) EXPECT_EQ(app.Page(n), (Lines {"No News"})) << n;
    // Each page has its own date range label, and page 5 shows the same week as page 2 once its
    // tab is chosen.
    app.Click("Tab5");
    EXPECT_EQ(app.News()->GetShownPage(), 5);
    EXPECT_EQ(app.Text("DateRange5"), "6th - 9th October 2002");
    EXPECT_EQ(app.Text("Tab4"), "division three");
    EXPECT_EQ(app.Shown("Tab4")->GetHelpText(), "View the News from Division Three");
}

TEST(NewsScreen, OpensOnThePageOfTheClubsDivision)
{
    NewsApp app;
    app.LogIn("D3");
    struct Case {
        const char* division;
        int page;
    } cases[] = {{"3RD DIVISION", 4}, {"PREMIERSHIP", 1}, {"CONFERENCE", 5}, {"", 0}, {"2nd division", 0}};
    for (const Case& c : cases) {
        CTeamData* team = GetMyTeam();
        team->Lock();
        team->DIVISION = c.division;
        team->Unlock();
        // The division changes between visits, so each Enter picks the opening page afresh from
        // the club's current division.
        app.Enter("NewsScr");
        EXPECT_EQ(app.News()->GetShownPage(), c.page) << c.division;
        EXPECT_TRUE(app.Shown("DivisionPopUp" + std::to_string(c.page))->IsVisible()) << c.division;
        app.Enter("HomeScr");
    }
}

TEST(NewsScreen, DateRangeRunsFromTheLastSundayToToday)
{
    NewsApp app;
    app.Offline();
    app.Enter("NewsScr");
    struct Case {
        time_t now;
        const char* text;
        time_t weekStart;
    } cases[] = {
        {1033898400, "6th October 2002", 1033898400},                     // a Sunday
        {1033552800, "29th September - 2nd October 2002", 1033293600},    // across two months
        {1009879200, "30th December 2001 - 1st January 2002", 1009706400}, // and two years
        {1035367200, "20th - 23rd October 2002", 1035108000},
        {1037181600, "10th - 13th November 2002", 1036922400},
        {1037872800, "17th - 21st November 2002", 1037527200},
        {1037959200, "17th - 22nd November 2002", 1037527200},
    };
    for (const Case& c : cases) {
        // The source returns the current case's time, so each pass moves the clock without
        // entering the screen again. SetDateRange then rebuilds the label and the week start from
        // it.
        SetCurrentTimeSource([&c] { return c.now; });
        app.News()->SetDateRange(0);
        EXPECT_EQ(app.Text("DateRange" + std::to_string(app.News()->GetShownPage())), c.text) << c.now;
        // For example, 1037872800 is Thursday 21 November. Minus four days of 86400 seconds, that
        // gives 1037527200, Sunday 17 November at the same 10:00.
        EXPECT_EQ(app.News()->GetWeekStart(), c.weekStart) << c.now;
    }
}

TEST(NewsScreen, TakesOneStoryAFrameForTheShownPageOnly)
{
    NewsApp app;
    app.LogIn("D1");
    app.Enter("NewsScr");
    ASSERT_TRUE(app.Server().WaitForLine("GETNEWS|TIME=01033898400"));
    app.PushStory("D1", "Rovers win");
    app.PushStory("DP", "Hollin Bridge stay top");
    app.PushStory("D1", "Stand closure");
    // All three rows are stored before any frame runs, so the counts below show the one-a-frame
    // rule rather than network timing.
    ASSERT_TRUE(app.WaitForStored(3));

    app.App().Step();
    EXPECT_EQ(app.Page(2), (Lines {"Rovers win"}));
    // The second frame passes over the premiership row and takes the next D1 one.
    app.App().Step();
    EXPECT_EQ(app.Page(2), (Lines {"Rovers win", "Stand closure"}));
    app.App().Step(3);
    // Taking a story removes its row from the store. After three more frames only the DP row
    // remains, because page 1 is not shown.
    EXPECT_EQ(app.Stored(), 1u) << "the premiership story waits for its page";
    EXPECT_EQ(app.Page(1), (Lines {"No News"}));

    app.Click("Tab1");
    EXPECT_TRUE(app.Shown("DivisionPopUp1")->IsVisible());
    EXPECT_FALSE(app.Shown("DivisionPopUp2")->IsVisible());
    // The premiership story arrives within some frames of the tab change, not a fixed count, so
    // the test steps until it appears.
    EXPECT_TRUE(app.StepUntil([&] { return app.Page(1) == Lines {"Hollin Bridge stay top"}; }));
    EXPECT_EQ(app.Page(2), (Lines {"Rovers win", "Stand closure"})) << "boxes stay on their pages";
    // The screen's story list holds every taken story, whatever its page.
    EXPECT_EQ(app.News()->GetStories().size(), 3u);
    EXPECT_EQ(app.Stored(), 0u);
}

TEST(NewsScreen, BoxColoursGoRoundAllPagesAndAreNeverReset)
{
    NewsApp app;
    app.LogIn("D1");
    app.Enter("NewsScr");
    for (int i = 1; i <= 7; ++i) app.PushStory("D1", "Story " + std::to_string(i));
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(2).size() == 7; }));
    // Six colours are used in turn, and the seventh box starts the cycle again.
    const uint32_t expected[] = {0xFFFA0000u, 0xFF006400u, 0xFF0F148Cu, 0xFF640096u,
                                 0xFFFF6400u, 0xFF0064C8u, 0xFFFA0000u};
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(app.Box(2, i), nullptr) << i;
        EXPECT_EQ(app.Box(2, i)->GetBoxColour().m_Value, expected[i]) << "box " << i + 1;
    }

    // A second visit empties the pages but goes on with the colours.
    app.Enter("HomeScr");
    app.Enter("NewsScr");
    EXPECT_EQ(app.Page(2), (Lines {"No News"}));
    app.PushStory("D1", "Story 8");
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(2).size() == 1 && app.Box(2, 0) != nullptr; }));
    // Story 8 is the eighth box overall, at position 7. Since 7 mod 6 is 1, its colour comes from
    // the second entry, not the first.
    EXPECT_EQ(app.Box(2, 0)->GetBoxColour().m_Value, expected[1]);
}

TEST(NewsScreen, LeavingOnlineWritesTheStoriesOnceEach)
{
    NewsApp app;
    app.LogIn("D1");
    app.Enter("NewsScr");
    // Page 1 is shown before the push because only the shown page takes stories, and a DP story
    // belongs there.
    app.Click("Tab1");
    const std::string story = "NEWS|CATEGORY=TRANSFER|DIVISION=DP|MSG=|PRIORITY=2|TIME=1034150000|TITLE=Stennick sign a~keeper";
    app.Server().Push(story);
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(1).size() == 1 && app.Box(1, 0) != nullptr; }));
    app.Enter("HomeScr");
    // In the file, the empty MSG is written as one blank. The title's "~" becomes a blank because
    // "~" separates the fields.
    const std::string expected = "TRANSFER~DP~ ~2~1034150000~Stennick sign a keeper~";
    EXPECT_EQ(app.ReadFile("Data/MYNEWS.TXT"), expected);

    // The server sends the same story at the next visit: it shows again but is kept once.
    app.Enter("NewsScr");
    app.Click("Tab1");
    app.Server().Push(story);
    // On the page, the title keeps its "~"; only the written copy replaces it.
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(1) == Lines {"Stennick sign a~keeper"}; }));
    EXPECT_EQ(app.News()->GetStories().size(), 1u);
    app.Enter("HomeScr");
    // After the repeated story, the file still holds a single record rather than two.
    EXPECT_EQ(app.ReadFile("Data/MYNEWS.TXT"), expected);
}
