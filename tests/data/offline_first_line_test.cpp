// Each offline reader takes only its file's first line: a first line short of fields does not
// borrow them from the next line.
#include "data/offline_copies.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Fields = std::vector<std::string>;

TEST(OfflineFirstLine, WhatFollowsTheFirstLineBreakIsIgnored)
{
    TempDir dir;
    CManagerData manager;
    manager.NAME = "Ann Smith";
    manager.AGAINST = "12";
    manager.CUPSWON = "1";
    const Fields managerFields = MyManagerFields(manager);
    const std::string managerLine = JoinOfflineFields(Fields(managerFields.begin(), managerFields.begin() + 3));

    CTeamData club;
    club.ID = "101";
    club.NAME = "Tarnwick Rovers";
    club.PLAYERS = "9"; // listed, but its part is not on the first line
    const std::string teamLine = JoinOfflineFields(MyTeamClubFields(5, club));

    for (const std::string lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
        const std::string second = lineEnd + JoinOfflineFields(Fields(60, "next"));
        dir.Write("Data/MYMANAGER.TXT", managerLine + second);
        dir.Write("Data/MYTEAM.TXT", teamLine + second);
        g_MyManager = CManagerData();
        g_MyTeam = CTeamData();
        LoadMyManagerFile();
        LoadMyTeamFile();
        EXPECT_EQ(MyManagerFields(g_MyManager), managerFields);
        EXPECT_EQ(MyTeamClubFields(g_TimeReply, g_MyTeam), MyTeamClubFields(5, club));
        ASSERT_EQ(g_MyTeam.Players.count(9), 1u);
        EXPECT_EQ(g_MyTeam.Players.at(9)->NAME, "");
        EXPECT_EQ(g_MyTeam.Players.at(9)->AGE, "");
    }
}
