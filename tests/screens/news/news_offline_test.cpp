// The news screen working offline: the pages are built from the news file, the shown one in
// one frame and each other one when its tab is first chosen; nothing is written back.
#include "news_app.h"

#include "screens/competition/local_copy.h"

namespace {
using Lines = std::vector<std::string>;

// Written with runs of separators and a line end, as no writer of ours would, so that a copy
// written back would show.
const char* const kNewsFile = "LEAGUE~D1~Two goals in the last ten minutes.~1~1034150000~Rovers turn it round~~"
                              "CUP~DG~ ~2~1034150100~Cup draw made~"
                              "LEAGUE~D1~ ~3~1034150200~Stand closure~"
                              "GENERAL~XX~Odd code.~3~1034150300~Unknown page~"
                              "LEAGUE~DP~Cut short\r\n";

} // namespace

TEST(NewsOffline, PagesAreBuiltFromTheFileOncePerVisit)
{
    NewsApp app;
    app.WriteFile("Data/MYNEWS.TXT", kNewsFile);
    app.Offline();  // the sample club plays in division one
    app.Enter("NewsScr");
    EXPECT_EQ(app.News()->GetShownPage(), 2);
    ASSERT_EQ(app.News()->GetStories().size(), 5u);
    EXPECT_EQ(app.News()->GetStories()[2].MSG, "") << "a lone blank is an empty field";
    EXPECT_EQ(app.News()->GetStories()[4].TITLE, "") << "fields missing at the end are empty";
    EXPECT_EQ(app.News()->GetStories()[4].MSG, "Cut short");

    app.App().Step();
    EXPECT_EQ(app.Page(2), (Lines {"Rovers turn it round", "Stand closure"})) << "built in one frame";
    EXPECT_EQ(app.Page(0), (Lines {"No News"})) << "built when its tab is chosen";
    EXPECT_EQ(*app.Box(2, 1)->FindChild("NewsBBDY")->GetText(), "");

    app.Click("Tab0");
    app.App().Step();
    EXPECT_EQ(app.Page(0), (Lines {"Cup draw made", "Unknown page"}));
    app.Click("Tab2");
    app.App().Step(2);
    EXPECT_EQ(app.Page(2), (Lines {"Rovers turn it round", "Stand closure"})) << "a built page is not built again";

    // The next visit reads the file again instead of adding to what it read before.
    app.Enter("HomeScr");
    app.Enter("NewsScr");
    app.App().Step(2);
    EXPECT_EQ(app.News()->GetStories().size(), 5u);
    EXPECT_EQ(app.Page(2), (Lines {"Rovers turn it round", "Stand closure"}));
    app.Enter("HomeScr");
    EXPECT_EQ(app.ReadFile("Data/MYNEWS.TXT"), kNewsFile) << "leaving offline writes nothing";
}

TEST(NewsOffline, WithoutAFileEveryPageSaysNoNewsAndNothingIsShown)
{
    NewsApp app;
    app.Offline();
    if (app.Visible("Unpop")) app.Click("UNOK");
    app.Enter("NewsScr");
    app.App().Step(2);
    for (int n = 0; n < kNewsPages; ++n) EXPECT_EQ(app.Page(n), (Lines {"No News"})) << n;
    EXPECT_TRUE(app.News()->GetStories().empty());
    EXPECT_FALSE(app.Visible("Un2pop")) << "no notice of missing local data";
    app.Enter("HomeScr");
    EXPECT_FALSE(app.HasFile("Data/MYNEWS.TXT"));
}

TEST(NewsOffline, TheShippedSampleHasWholeStoriesOnEveryPage)
{
    const std::string text = ReadFileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/Data/MYNEWS.TXT");
    const std::vector<std::string> fields = SplitLocalCopyFields(text);
    ASSERT_EQ(fields.size() % 6, 0u);
    EXPECT_EQ(JoinLocalCopyFields(fields), text) << "written as the screen writes it";
    bool pages[kNewsPages] = {};
    for (const CNewsEntry& story : NewsStoriesFromFields(fields)) {
        EXPECT_FALSE(story.TITLE.empty());
        EXPECT_FALSE(story.MSG.empty()) << story.TITLE;
        EXPECT_EQ(g_DivisionPageCodes[NewsPageOf(story.DIVISION)], story.DIVISION) << story.TITLE;
        pages[NewsPageOf(story.DIVISION)] = true;
    }
    for (int n = 0; n < kNewsPages; ++n) EXPECT_TRUE(pages[n]) << g_DivisionPageNames[n];
}
