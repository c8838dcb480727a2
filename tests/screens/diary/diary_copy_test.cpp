// The diary's local copy: written on leaving the month current at entry, read while working
// offline, once per visit; a missing copy; the shipped sample of club 101.
#include "diary_world.h"

namespace {

// The month's rows for the copy: a fixture, a played league match and a fixture with a "~" in
// its message.
const std::vector<std::vector<std::string>> kReplies = {
    Results({Result("D1", "", March(2, 15), "10", "20", "2", "1")}),
    Fixtures({Fixture("501", "D1", "", "1015340400", "10", "20"),
              Fixture("502", "D1", "", March(20, 15), "30", "10", "OK", "a~b")}),
};

// The copy of the month above, the cup rounds of the world's March included.
std::string ExpectedCopy()
{
    return "End~Season 1~Season Ends~ ~ ~ ~ ~" + At(S) + "~" + "Pre~Season 2~Pre Season Begins~ ~ ~ ~ ~" +
           March(1, 10) + "~" + "D1~ ~2 - 1  (lge)~ ~played~10~20~" + March(2, 15) + "~" +
           " ~ ~UEFA Cup Second Round 1st leg ~ ~cup info~ ~ ~" + March(2, 19) + "~" + "D1~501~ ~ ~OK~10~20~" +
           "1015340400~" + " ~ ~English Cup Third Round~ ~cup info~ ~ ~" + March(9, 12) + "~" +
           " ~ ~UEFA Cup Third Round 1st leg ~ ~cup drawn~ ~ ~" + March(12, 19) + "~" + "D1~502~a b~ ~OK~30~10~" +
           March(20, 15) + "~" + " ~ ~League Cup Fourth Round~ ~cup drawn~ ~ ~" + March(21, 12) + "~" +
           " ~ ~UEFA Cup Second Round 2nd leg ~ ~cup info~ ~ ~" + March(23, 19) + "~" +
           " ~ ~UEFA Cup Third Round 2nd leg ~ ~cup drawn~ ~ ~" + March(26, 19) + "~";
}

} // namespace

TEST(DiaryCopy, LeavingTheCurrentMonthWritesItAndOfflineShowsItOncePerVisit)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.PushUntil(kReplies, [&] { return diary.EventCount() == 8 + 3; }));
    const fs::path copy = diary.DiaryCopy();

    // Another month shown, or the same month of another year: nothing is written.
    for (int clicks : {1, 12}) {
        for (int i = 0; i < clicks; ++i) diary.Click("MonthSelectRht");
        diary.Enter("HomeScr");
        EXPECT_FALSE(fs::exists(copy)) << clicks << " months on";
        ASSERT_TRUE(diary.EnterAndWaitForMonth());
        ASSERT_TRUE(diary.PushUntil(kReplies, [&] { return diary.EventCount() == 8 + 3; }));
    }

    diary.Enter("HomeScr");
    const std::string written = ReadFileBytes(copy);
    EXPECT_EQ(written, ExpectedCopy());

    // Offline: the copy fills the page; a second visit shows each event once.
    diary.GoOffline();
    ASSERT_EQ(GetMyTeam()->ID, "10") << "the club of the copies the home screen kept";
    for (int visit = 0; visit < 2; ++visit) {
        diary.EnterOffline();
        ASSERT_EQ(diary.EventCount(), 11u) << "visit " << visit;
        const std::vector<int> fifth = diary.RowsOfDay(5);
        ASSERT_EQ(fifth.size(), 1u);
        EXPECT_EQ(diary.RowTexts(fifth[0]), (std::vector<std::string> {"Tue 5th", "15:00", "Hollin Bridge United (h)", "League"}));
        EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(20)[0])[2], "Marrowgate Athletic (a)");
        diary.Enter("HomeScr");
    }
    EXPECT_EQ(ReadFileBytes(copy), written) << "leaving offline writes nothing";
}

TEST(DiaryCopy, OfflineTheArrowsStepOnlyTheLabelAndAMissingCopyIsReported)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    // The home screen, left online, keeps the local copies that working offline reads.
    diary.Enter("HomeScr");
    diary.GoOffline();
    ASSERT_EQ(GetMyTeam()->ID, "10");
    ASSERT_FALSE(fs::exists(diary.DiaryCopy()));
    diary.EnterOffline();
    EXPECT_TRUE(diary.Shown("Un2pop")->IsVisible()) << "no local data";
    EXPECT_EQ(diary.Rows(), 31) << "the days of the month, without events";

    diary.Click("UNOK2");
    diary.Click("MonthSelectRht");
    EXPECT_EQ(diary.Text("MonthSelectTxt"), "April");
    EXPECT_EQ(diary.Screen()->GetShownMonth(), 2) << "the page stays on March";
    EXPECT_EQ(diary.Text("MonthRightName"), "March 2002");

    // An event without a local date gets no row and does not hold up the later ones.
    std::ofstream(diary.DiaryCopy(), std::ios::binary)
        << "D1~701~ ~ ~OK~10~20~" + March(3, 15) + "~D1~702~ ~ ~OK~10~30~soon~D1~703~ ~ ~OK~30~10~" + March(5, 15) + "~";
    diary.Enter("HomeScr");
    diary.EnterOffline();
    ASSERT_EQ(diary.EventCount(), 3u);
    EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(3)[0])[2], "Hollin Bridge United (h)");
    EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(5)[0])[2], "Marrowgate Athletic (a)");
    EXPECT_EQ(diary.Rows(), 31);

    // An empty copy: no notice, and nothing of the visit before.
    std::ofstream(diary.DiaryCopy(), std::ios::binary).flush();
    diary.Enter("HomeScr");
    diary.EnterOffline();
    EXPECT_FALSE(diary.Shown("Un2pop")->IsVisible());
    EXPECT_EQ(diary.EventCount(), 0u);
    EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(3)[0])[2], " ");
}

TEST(DiaryCopy, AVisitStartsEmptyAndIsWrittenOnlyFromThisMonthsReplies)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.PushUntil(kReplies, [&] { return diary.EventCount() == 8 + 3; }));
    diary.Enter("HomeScr");
    const std::string written = ReadFileBytes(diary.DiaryCopy());
    ASSERT_EQ(written, ExpectedCopy());

    // The next visit: nothing of the last one shows while the month is asked for again, and
    // leaving before its replies keeps the copy as it was.
    const size_t mark = diary.World().Mark();
    diary.Enter();
    EXPECT_EQ(diary.EventCount(), 0u);
    EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(2)[0])[2], " ") << "the last visit's result";
    ASSERT_TRUE(diary.StepUntil([&] { return diary.CountSince(mark, "GETRESULTS|") == 29; }));
    diary.App().Step(2);
    EXPECT_EQ(diary.EventCount(), 8u) << "the season and the cup rounds, no league match";
    diary.Enter("HomeScr");
    EXPECT_EQ(ReadFileBytes(diary.DiaryCopy()), written);

    // Once more with only a result this time: that reply is the month now.
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.PushUntil({kReplies[0]}, [&] { return diary.EventCount() == 8 + 1; }));
    diary.Enter("HomeScr");
    const std::string again = ReadFileBytes(diary.DiaryCopy());
    EXPECT_NE(again.find("2 - 1  (lge)"), std::string::npos);
    EXPECT_EQ(again.find("501"), std::string::npos) << "the fixtures of the earlier visit";
}

TEST(DiaryCopy, TheShippedSampleFillsTheMonthOfClub101)
{
    AppOptions options = WithSampleClub(gameworld::WorldOptions());
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/Data/";
    options.files["Data/MYDIARY.TXT"] = ReadFileBytes(game + "MYDIARY.TXT");
    options.files["Data/TEAMID.TXT"] = ReadFileBytes(game + "TEAMID.TXT");
    // Any month shows the sample, as only the day of month is compared: here December 2006.
    DiaryWorld diary("UTC", 1165000000, options);
    diary.GoOffline();
    ASSERT_EQ(GetMyTeam()->ID, "101");
    diary.EnterOffline();
    EXPECT_FALSE(diary.Shown("Un2pop")->IsVisible());
    EXPECT_EQ(diary.EventCount(), 9u);
    const struct {
        int day;
        std::vector<std::string> texts;
    } cases[] = {
        {2, {"Sat 2nd", "10:00", "Season 2", "Pre Season"}},
        {9, {"Sat 9th", "15:00", "Hollin Bridge United (h)", "2 - 1  (lge)"}},
        {13, {"Wed 13th", "12:00", "English Cup Third Round", " "}},
        {20, {"Wed 20th", " ", "Oswin Park Rangers (h)", "FA Cup"}},
        {23, {"Sat 23rd", "15:00", "Marrowgate Athletic (h)", "League"}},
        {27, {"Wed 27th", "15:00", "Fellmoor City (a)", "League"}},
    };
    for (const auto& c : cases) EXPECT_EQ(diary.RowTexts(diary.RowsOfDay(c.day)[0]), c.texts) << c.day;
    EXPECT_EQ(diary.Rows(), 31) << "one event a day at most";
}

// A month with no fixtures answers with empty tables, and that is its reply: the copy then
// holds the season and the cups alone. Rows that answer a request sent before the month was
// asked for again are not its reply, even when they fall on its days.
TEST(DiaryCopy, AnEmptyReplyIsTheMonthAndRowsOfAnEarlierRequestAreNot)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.PushUntil(kReplies, [&] { return diary.EventCount() == 8 + 3; }));
    diary.Enter("HomeScr");
    ASSERT_EQ(ReadFileBytes(diary.DiaryCopy()), ExpectedCopy());

    // A club the test names last: once it is in, every line pushed before it has been taken.
    int marks = 0;
    auto pushAndMark = [&](const std::vector<std::vector<std::string>>& replies) {
        const std::string mark = "Mark" + std::to_string(++marks);
        std::vector<std::vector<std::string>> lines = replies;
        lines.push_back({"TEAM|ID=777|NAME=" + mark});
        return diary.PushUntil(lines, [&] {
            CTeamData* club = GetUserData()->TeamList.Find("777");
            if (club == nullptr) return false;
            CRecordLock hold(*club);
            return club->NAME == mark;
        });
    };

    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(pushAndMark({Fixtures({}), Results({})}));
    diary.Enter("HomeScr");
    const std::string empty = ReadFileBytes(diary.DiaryCopy());
    EXPECT_EQ(empty.find("501~"), std::string::npos) << "the fixtures of the visit before";
    EXPECT_EQ(empty.find("(lge)"), std::string::npos) << "the result of the visit before";
    EXPECT_NE(empty.find("English Cup Third Round"), std::string::npos) << "the cup rounds stay";

    // April, then March again: the first replies answer April's request.
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    const size_t mark = diary.World().Mark();
    diary.Click("MonthSelectRht");
    diary.Click("MonthSelectLft");
    ASSERT_TRUE(diary.StepUntil([&] { return diary.CountSince(mark, "GETFIXTURES|") == 2 * 29; }));
    ASSERT_EQ(diary.Screen()->GetShownMonth(), 2);
    ASSERT_TRUE(pushAndMark(kReplies));
    diary.Enter("HomeScr");
    EXPECT_EQ(ReadFileBytes(diary.DiaryCopy()), empty);
}
