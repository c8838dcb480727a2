// The diary's competition texts that the plain month leaves out: the charity shield, each cup
// with its replay, the result tags of friendlies, play-offs and cup ties, and the heading of the
// second Champions League group phase, grey once its time is past.
#include "diary_world.h"

#include "screens/frame/frame_globals.h"

namespace {

using Lines = std::vector<std::string>;

TEST(DiaryCompetitions, EachCompetitionAndResultTagHasItsTextColourAndTime)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    // Noon on the 18th falls between the two group-phase dates, the 17th and the 20th. The 17th's
    // heading is therefore past and grey, while the 20th's stays green.
    g_TimeReply = static_cast<int32_t>(S + 17 * kDay + 12 * 3600);  // noon on the 18th
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    // Nine fixtures and three results make the twelve rows added to the month.
    const std::vector<Lines> replies = {
        Fixtures({Fixture("701", "CS", "", March(3, 15), "10", "20"),
                  Fixture("702", "EU", "3", March(4, 19, 45), "20", "10"),
                  Fixture("703", "EU", "3R", March(8, 19, 45), "10", "20"),
                  Fixture("704", "CL", "2R", March(10, 19, 45), "10", "30"),
                  Fixture("705", "EN", "3R", March(11, 19, 45), "30", "10"),
                  Fixture("706", "LC", "4", March(13, 19, 45), "10", "30"),
                  Fixture("707", "LC", "4R", March(15, 19, 45), "30", "10"),
                  Fixture("708", "CL", "3 1", March(17, 19, 45), "10", "20"),
                  Fixture("709", "CL", "3 1", March(20, 19, 45), "20", "10")}),
        Results({Result("FR", "", March(22, 15), "20", "10", "2", "1"),
                 Result("D1", "PO", March(24, 15), "10", "30", "1", "1"),
                 Result("EN", "4", March(25, 15), "30", "10", "0", "2")}),
    };
    // 8 is the count of events the month holds without these replies (the season and the cup
    // rounds), and 12 is the count of rows pushed.
    ASSERT_TRUE(diary.PushUntil(replies, [&] { return diary.EventCount() == 8 + 12; }));
    // Rows are read only once the screen no longer reports itself busy.
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));

    // Cell 2 is the opponent and cell 3 the competition. The nth field picks a row within a day,
    // because the 17th and 20th show a heading row before their match row.
    const struct {
        int day;
        int nth;
        Lines texts;
        unsigned opponentColour, competitionColour;
        const char* link;
    } cases[] = {
        {3, 0, {"Sun 3rd", "15:00", "Hollin Bridge United (h)", "Chrty Shield"}, kNavy, kNavy, "TEAM=20"},
        {4, 0, {"Mon 4th", " ", "Hollin Bridge United (a)", "UEFA Cup"}, kGreen, kGreen, "TEAM=20"},
        {8, 0, {"Fri 8th", " ", "Hollin Bridge United (h)", "UEFA Cup R"}, kGreen, kGreen, "TEAM=20"},
        {10, 0, {"Sun 10th", " ", "Marrowgate Athletic (h)", "Chpns Lge R"}, kGreen, kGreen, "TEAM=30"},
        {11, 0, {"Mon 11th", " ", "Marrowgate Athletic (a)", "FA Cup R"}, kGreen, kGreen, "TEAM=30"},
        {13, 0, {"Wed 13th", " ", "Marrowgate Athletic (h)", "Lge Cup"}, kGreen, kGreen, "TEAM=30"},
        {15, 0, {"Fri 15th", " ", "Marrowgate Athletic (a)", "Lge Cup R"}, kGreen, kGreen, "TEAM=30"},
        // The heading of a round already played is grey; its match row keeps the cup's green.
        {17, 0, {"Sun 17th", "19:45", "Champions league 2nd Group Phase", " "}, kGrey, kGreen, "TEAM=20"},
        {17, 1, {"", " ", "Hollin Bridge United (h)", "Chpns Lge"}, kGreen, kGreen, "TEAM=20"},
        {20, 0, {"Wed 20th", "19:45", "Champions league 2nd Group Phase", " "}, kGreen, kGreen, "TEAM=20"},
        {20, 1, {"", " ", "Hollin Bridge United (a)", "Chpns Lge"}, kGreen, kGreen, "TEAM=20"},
        {22, 0, {"Fri 22nd", "15:00", "Hollin Bridge United (a)", "2 - 1  (Fr)"}, kNavy, kNavy, "TEAM=20"},
        {24, 0, {"Sun 24th", " ", "Marrowgate Athletic (h)", "1 - 1  (dpo)"}, kGrey, kGrey, "TEAM=30"},
        {25, 0, {"Mon 25th", " ", "Marrowgate Athletic (a)", "0 - 2  (cup)"}, kGrey, kGrey, "TEAM=30"},
    };
    for (const auto& c : cases) {
        const std::vector<int> rows = diary.RowsOfDay(c.day);
        // Asserting here means rows[c.nth] is never read past the end of a day's rows.
        ASSERT_LT(static_cast<size_t>(c.nth), rows.size()) << "day " << c.day;
        const int row = rows[c.nth];
        EXPECT_EQ(diary.RowTexts(row), c.texts) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 2).colour, c.opponentColour) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 3).colour, c.competitionColour) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 2).link, c.link) << "day " << c.day;
        // In every case the competition cell carries no link; only the opponent cell links to a
        // club.
        EXPECT_EQ(diary.Cell(row, 3).link, "") << "day " << c.day;
    }
    // Each of these two days has exactly a heading row and one match row.
    EXPECT_EQ(diary.RowsOfDay(17).size(), 2u);
    EXPECT_EQ(diary.RowsOfDay(20).size(), 2u);

    // The tags are the events' own texts, two blanks before each.
    Lines played;
    // Only the three results have the status "played", so the nine fixtures drop out of this list.
    for (const CFixturesRecord& event : diary.Screen()->GetEvents())
        if (event.STATUS == "played") played.push_back(event.MSG);
    EXPECT_EQ(played, (Lines {"2 - 1  (Fr)", "1 - 1  (dpo)", "0 - 2  (cup)"}));
    // g_TimeReply is a global, so it is reset here to keep this test's noon time out of the tests
    // that follow.
    g_TimeReply = 0;
}

} // namespace
