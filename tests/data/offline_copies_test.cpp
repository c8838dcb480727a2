#include "data/accessors.h"
#include "data/offline_copies.h"

#include "platform/offline.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// Player records made by the reader in a test, freed with it.
struct PlayerPool {
    CPlayerData* Make(const std::string& id)
    {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    }
    PlayerMaker Maker()
    {
        return [this](const std::string& id) { return Make(id); };
    }
    std::vector<std::unique_ptr<CPlayerData>> made;
};

CManagerData SampleManager()
{
    CManagerData m;
    m.NAME = "Ann 100% Smith";
    m.AGAINST = "12";
    m.CUPSWON = "1";
    m.DRAWN = "3";
    m.FOR = "20";
    m.ID = "m7";
    m.LEAGUEWON = "0";
    m.LOST = "2";
    m.MOMWON = "";  // empty: must keep its place
    m.PLAYED = "9";
    m.POINTS = "16";
    m.RATING = "55";
    m.TEAM = "t7";
    m.WON = "4";
    return m;
}

void ExpectSameManager(const CManagerData& a, const CManagerData& b)
{
    EXPECT_EQ(MyManagerFields(a), MyManagerFields(b));
}

// A player part whose 47 texts are "<id>-<n>" and whose flag code is 1.
Fields PlayerPart(const std::string& id)
{
    Fields part;
    for (int n = 1; n <= 47; ++n) part.push_back(n == 15 ? id : id + "-" + std::to_string(n));
    part.push_back("1");
    return part;
}

struct OfflineFiles : ::testing::Test {
    OfflineFiles()
    {
        g_MyManager = CManagerData();
        g_MyTeam = CTeamData();
        g_MyManager.ID = "-1";
        g_MyTeam.ID = "-1";
        g_TimeReply = 0;
    }
    ~OfflineFiles() override { g_OfflineMode = 0; }
    TempDir dir;
};

} // namespace

TEST(OfflineFields, SplitKeepsEveryEmptyField)
{
    struct SplitCase {
        std::string text;
        Fields fields;
    };
    const std::vector<SplitCase> cases = {
        {"a~b~", {"a", "b"}},
        {"a~~b~", {"a", "", "b"}},
        {"~a~", {"", "a"}},
        {"a~b", {"a", "b"}},
        {"a~b~\n", {"a", "b"}},
        {"a~b~\r\n", {"a", "b"}},
        {"a~\nb~", {"a", "\nb"}},
        {"", {}},
        {"~", {""}},
        {"~~", {"", ""}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitOfflineFields(c.text), c.fields) << c.text;
}

TEST(OfflineFields, JoinWritesEveryFieldWithItsMarkAndNoLineBreak)
{
    EXPECT_EQ(JoinOfflineFields({"a", "", "b%c"}), "a~~b%c~");
    EXPECT_EQ(JoinOfflineFields({"x~y", "1\r\n2"}), "x y~1  2~");
    EXPECT_EQ(JoinOfflineFields({}), "");
    const Fields fields = {"", "one", "", "", "two", ""};
    EXPECT_EQ(SplitOfflineFields(JoinOfflineFields(fields)), fields);
}

TEST(OfflineFields, ManagerWithEmptyFieldsSurvivesWritingAndReading)
{
    CManagerData written = SampleManager();
    written.AGAINST = "";
    CManagerData read;
    read.ChatState = "+";
    ReadMyManagerText(JoinOfflineFields(MyManagerFields(written)), read);
    ExpectSameManager(read, written);
    EXPECT_EQ(read.WON, "4");
    EXPECT_EQ(read.CUPSWON, "1");
    EXPECT_EQ(read.ChatState, "+");  // not carried by the file
}

TEST(OfflineFields, TeamWithThreePlayersRoundTrips)
{
    CTeamData club;
    club.ID = "t7";
    club.NAME = "Tarnwick Town";
    club.DIVISION = "1ST DIVISION";
    club.PLAYERS = "11 12  13";
    club.URL = "";
    club.SavedNumber = -42;
    club.FORM = "WWL";  // not kept

    Fields file = MyTeamClubFields(123456, club);
    ASSERT_EQ(file.size(), static_cast<size_t>(kMyTeamClubFieldCount));
    std::vector<std::unique_ptr<CPlayerData>> players;
    for (const std::string& id : OfflineSquadIds(club.PLAYERS)) {
        players.push_back(std::make_unique<CPlayerData>(id));
        CPlayerData& p = *players.back();
        p.ID = id;
        p.NAME = "Player " + id;
        p.POSITION = p.POSITION2 = "DF";
        p.CONDITION = p.CONDITION2 = "";
        p.Flag = std::string(1, '\x01');
        const Fields part = MyTeamPlayerFields(p);
        ASSERT_EQ(part.size(), static_cast<size_t>(kMyTeamPlayerFieldCount));
        file.insert(file.end(), part.begin(), part.end());
    }
    EXPECT_EQ(file.size(), 170u);

    CTeamData read;
    read.PlayerIDs = {5};
    int32_t time = 0;
    PlayerPool pool;
    ReadMyTeamText(JoinOfflineFields(file), read, time, pool.Maker());
    EXPECT_EQ(time, 123456);
    EXPECT_EQ(MyTeamClubFields(time, read), MyTeamClubFields(123456, club));
    EXPECT_EQ(read.FORM, "");
    EXPECT_EQ(read.PlayerIDs, std::vector<int32_t>{5});  // left as it was
    ASSERT_EQ(read.Players.size(), 3u);
    for (size_t i = 0; i < players.size(); ++i) {
        const int key = std::stoi(players[i]->ID);
        ASSERT_EQ(read.Players.count(key), 1u);
        EXPECT_EQ(MyTeamPlayerFields(*read.Players.at(key)), MyTeamPlayerFields(*players[i]));
        EXPECT_EQ(read.Players.at(key)->Flag, std::string(1, '\x01'));
        EXPECT_EQ(read.Players.at(key)->TeamPtr, nullptr);
    }
}

TEST(OfflineFields, ShortAndOddTeamTexts)
{
    struct TeamCase {
        const char* name;
        Fields club;  // without the players
        std::vector<Fields> parts;
        size_t players;
        std::string lastFlag;
        std::string name5;  // NAME of player 5
    };
    Fields club(26);
    club[0] = "77";
    club[20] = "5 6";
    Fields onlyBlanks = club;
    onlyBlanks[20] = "   ";
    Fields twice = club;
    twice[20] = "5 5";
    Fields wideFlag = PlayerPart("5");
    wideFlag[47] = "321";  // lowest 8 bits: 65
    const std::vector<TeamCase> cases = {
        {"parts missing read empty", club, {}, 2, std::string(1, '\0'), ""},
        {"second part cut short", club, {PlayerPart("5"), {"x", "y"}}, 2, std::string(1, '\0'), "5-20"},
        {"flag code from its lowest 8 bits", club, {PlayerPart("5"), wideFlag}, 2, "A", "5-20"},
        {"PLAYERS of blanks only", onlyBlanks, {}, 0, "", ""},
        {"an ID listed twice keeps the second", twice, {PlayerPart("5"), wideFlag}, 1, "A", "5-20"},
    };
    for (const TeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fields file = c.club;
        for (const Fields& part : c.parts) file.insert(file.end(), part.begin(), part.end());
        CTeamData read;
        int32_t time = 0;
        PlayerPool pool;
        ReadMyTeamText(JoinOfflineFields(file), read, time, pool.Maker());
        EXPECT_EQ(time, 77);
        EXPECT_EQ(read.Players.size(), c.players);
        if (c.players > 0) {
            EXPECT_EQ(read.Players.rbegin()->second->Flag, c.lastFlag);
            EXPECT_EQ(read.Players.at(5)->NAME, c.name5);
        }
    }
}

TEST_F(OfflineFiles, FileVariantsReadTheSameManager)
{
    const std::string text = JoinOfflineFields(MyManagerFields(SampleManager()));
    for (const std::string& variant : {text, text + "\n", text + "\r\n", text.substr(0, text.size() - 1)}) {
        SCOPED_TRACE(variant);
        dir.Write("Data/MYMANAGER.TXT", variant);
        g_MyManager = CManagerData();
        LoadMyManagerFile();
        ExpectSameManager(g_MyManager, SampleManager());
    }
}

TEST_F(OfflineFiles, OfflineAccessorsReadTheirFileOnceAndRetryWhileItIsMissing)
{
    g_OfflineMode = 1;
    g_MyManager.ChatState = "-";
    dir.Write("Data/MYMANAGER.TXT", JoinOfflineFields(MyManagerFields(SampleManager())));

    CManagerData* me = GetMyManager();
    EXPECT_EQ(me, &g_MyManager);
    EXPECT_EQ(me->ID, "m7");
    EXPECT_EQ(me->ChatState, "-");
    dir.Write("Data/MYMANAGER.TXT", "Other~");
    EXPECT_EQ(GetMyManager()->NAME, SampleManager().NAME);  // not read again

    // No team file: the copy comes back unread, and the next call tries again.
    CTeamData* team = GetMyTeam();
    EXPECT_EQ(team, &g_MyTeam);
    EXPECT_EQ(team->ID, "-1");
    EXPECT_TRUE(team->Players.empty());
    CTeamData club;
    club.ID = "t7";
    club.PLAYERS = "9";
    Fields file = MyTeamClubFields(5, club);
    const Fields part = PlayerPart("9");
    file.insert(file.end(), part.begin(), part.end());
    dir.Write("Data/MYTEAM.TXT", JoinOfflineFields(file));
    EXPECT_EQ(GetMyTeam()->ID, "t7");
    EXPECT_EQ(g_TimeReply, 5);
    ASSERT_EQ(g_MyTeam.Players.count(9), 1u);
    EXPECT_EQ(g_MyTeam.Players.at(9)->NAME, "9-20");

    // Working offline, the store's records are not looked at.
    EXPECT_EQ(WaitForTeam("t7"), nullptr);
    EXPECT_EQ(FindManager("m7"), nullptr);
    EXPECT_EQ(WaitForPlayer("9"), nullptr);
}

TEST_F(OfflineFiles, AnEmptyFileLeavesTheCopyAsItWas)
{
    dir.Write("Data/MYMANAGER.TXT", "");
    dir.Write("Data/MYTEAM.TXT", "");
    LoadMyManagerFile();
    LoadMyTeamFile();
    EXPECT_EQ(g_MyManager.ID, "-1");
    EXPECT_EQ(g_MyTeam.ID, "-1");
}
