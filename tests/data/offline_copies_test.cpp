/*
 * Checks the offline copies of the user's own manager and team. A record is turned into a list of
 * texts and joined into one line in which every field ends with '~', and it is read back by field
 * position. The split and join tests pin the line format, while the round trips and hand-written
 * lines pin the field order. The fixture tests load the files into the global copies g_MyManager
 * and g_MyTeam. A team line holds 26 club fields, the first being a time the reader hands back,
 * then one 48-field part per ID in PLAYERS; its player records come from a callback.
 */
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
    // Each record is held by a unique_ptr, so the pointer given to the reader stays valid while
    // the vector grows and is freed with the pool.
    CPlayerData* Make(const std::string& id)
    {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    }
    // The maker captures the pool by pointer, so it must not outlive the pool.
    PlayerMaker Maker()
    {
        return [this](const std::string& id) { return Make(id); };
    }
    std::vector<std::unique_ptr<CPlayerData>> made;
};

// Each member gets a distinct text; NAME has a space and a '%', which must pass through the join
// unchanged.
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

// Compares through the field list, so only members carried by the file count.
void ExpectSameManager(const CManagerData& a, const CManagerData& b)
{
    EXPECT_EQ(MyManagerFields(a), MyManagerFields(b));
}

// A player part whose 47 texts are "<id>-<n>" and whose flag code is 1.
Fields PlayerPart(const std::string& id)
{
    Fields part;
    // Field 15 is the player's ID, as in the hand-written test below; every other text carries its
    // own position, so NAME, field 20, reads "<id>-20".
    for (int n = 1; n <= 47; ++n) part.push_back(n == 15 ? id : id + "-" + std::to_string(n));
    // The 48th field is the flag code.
    part.push_back("1");
    return part;
}

// A text member of a record, by name, and the value it must hold.
template <class Record>
struct Field {
    const char* name;
    std::string Record::*member;
    const char* value;
};

template <class Record, size_t N>
void ExpectFields(const Record& record, const Field<Record> (&fields)[N])
{
    // The name goes into the failure message to tell which member differs.
    for (const Field<Record>& f : fields) EXPECT_EQ(record.*f.member, f.value) << f.name;
}

struct OfflineFiles : ::testing::Test {
    OfflineFiles()
    {
        // The copies are globals shared by every test, so each test starts from empty records with
        // ID "-1", which marks a copy as unread, and from g_TimeReply 0.
        g_MyManager = CManagerData();
        g_MyTeam = CTeamData();
        g_MyManager.ID = "-1";
        g_MyTeam.ID = "-1";
        g_TimeReply = 0;
    }
    // Reset, so tests after an offline one run online again.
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
    // '~' ends a field, so a final '~' adds no empty field after it, and text after the last '~'
    // still makes a field. A line break after the last '~' is dropped, but one inside a field is
    // kept.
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
    // Each field is written followed by '~', empty ones included, and '%' is left alone.
    EXPECT_EQ(JoinOfflineFields({"a", "", "b%c"}), "a~~b%c~");
    // A '~' inside a field would end it early, so it is written as a space; CR and LF become one
    // space each, which keeps the line single.
    EXPECT_EQ(JoinOfflineFields({"x~y", "1\r\n2"}), "x y~1  2~");
    EXPECT_EQ(JoinOfflineFields({}), "");
    const Fields fields = {"", "one", "", "", "two", ""};
    // Empty fields at both ends and in the middle survive the round trip.
    EXPECT_EQ(SplitOfflineFields(JoinOfflineFields(fields)), fields);
}

TEST(OfflineFields, ManagerWithEmptyFieldsSurvivesWritingAndReading)
{
    CManagerData written = SampleManager();
    // With MOMWON already empty, the line now has two empty fields.
    written.AGAINST = "";
    CManagerData read;
    read.ChatState = "+";
    ReadMyManagerText(JoinOfflineFields(MyManagerFields(written)), read);
    ExpectSameManager(read, written);
    // CUPSWON follows the empty AGAINST and WON follows the empty MOMWON, so both being right
    // shows the empties shifted nothing.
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
    // Two spaces between 12 and 13, yet the squad still reads as three IDs.
    club.PLAYERS = "11 12  13";
    club.URL = "";
    // SavedNumber is carried as the last club field, negative values included.
    club.SavedNumber = -42;
    club.FORM = "WWL";  // not kept

    // Club fields first, then one part per squad ID in PLAYERS order.
    Fields file = MyTeamClubFields(123456, club);
    ASSERT_EQ(file.size(), static_cast<size_t>(kMyTeamClubFieldCount));
    std::vector<std::unique_ptr<CPlayerData>> players;
    // Players are made for the IDs the squad text lists, in that order, so each part lines up with
    // its ID.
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
    // 26 club fields plus three parts of 48 fields each: 26 + 144 = 170.
    EXPECT_EQ(file.size(), 170u);

    CTeamData read;
    read.PlayerIDs = {5};
    int32_t time = 0;
    PlayerPool pool;
    // The read players are made by the pool and stay valid until the pool goes.
    ReadMyTeamText(JoinOfflineFields(file), read, time, pool.Maker());
    EXPECT_EQ(time, 123456);
    EXPECT_EQ(MyTeamClubFields(time, read), MyTeamClubFields(123456, club));
    EXPECT_EQ(read.FORM, "");
    EXPECT_EQ(read.PlayerIDs, std::vector<int32_t>{5});  // left as it was
    ASSERT_EQ(read.Players.size(), 3u);
    for (size_t i = 0; i < players.size(); ++i) {
        // Read players are keyed by their numeric ID.
        const int key = std::stoi(players[i]->ID);
        ASSERT_EQ(read.Players.count(key), 1u);
        EXPECT_EQ(MyTeamPlayerFields(*read.Players.at(key)), MyTeamPlayerFields(*players[i]));
        EXPECT_EQ(read.Players.at(key)->Flag, std::string(1, '\x01'));
        // Read players are not linked to any team record.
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
    // A club part of 26 empty texts; index 0 is the time and index 20 the PLAYERS text, as in the
    // hand-written line below.
    Fields club(26);
    club[0] = "77";
    club[20] = "5 6";
    Fields onlyBlanks = club;
    onlyBlanks[20] = "   ";
    Fields twice = club;
    twice[20] = "5 5";
    Fields wideFlag = PlayerPart("5");
    wideFlag[47] = "321";  // lowest 8 bits: 65
    // With no parts, or a part cut short, each ID still gets a player whose missing fields are
    // empty and whose flag code reads as 0, giving a single zero byte. 321 is 256 + 65, so only
    // 65, 'A', is kept. PLAYERS made only of blanks lists no IDs, and "5 5" gives one player,
    // filled from the second part.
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
        // Index 0 of the club part sets the time in every case.
        EXPECT_EQ(time, 77);
        EXPECT_EQ(read.Players.size(), c.players);
        if (c.players > 0) {
            // The map is ordered by ID, so rbegin is player 6, or player 5 when it is the only
            // one.
            EXPECT_EQ(read.Players.rbegin()->second->Flag, c.lastFlag);
            EXPECT_EQ(read.Players.at(5)->NAME, c.name5);
        }
    }
}

// Lines written by hand in the files' layout, so that two fields swapped in the product's
// field tables (which both the writer and the reader use) show.
TEST(OfflineFields, AManagerLineWrittenByHandFillsEachFieldByName)
{
    CManagerData read;
    // Fourteen fields, read by position in the order the table below lists.
    ReadMyManagerText("Ann Smith~12~1~3~20~m7~0~2~5~9~16~55~t7~4~", read);
    const Field<CManagerData> fields[] = {
        {"NAME", &CManagerData::NAME, "Ann Smith"}, {"AGAINST", &CManagerData::AGAINST, "12"},
        {"CUPSWON", &CManagerData::CUPSWON, "1"}, {"DRAWN", &CManagerData::DRAWN, "3"},
        {"FOR", &CManagerData::FOR, "20"}, {"ID", &CManagerData::ID, "m7"},
        {"LEAGUEWON", &CManagerData::LEAGUEWON, "0"}, {"LOST", &CManagerData::LOST, "2"},
        {"MOMWON", &CManagerData::MOMWON, "5"}, {"PLAYED", &CManagerData::PLAYED, "9"},
        {"POINTS", &CManagerData::POINTS, "16"}, {"RATING", &CManagerData::RATING, "55"},
        {"TEAM", &CManagerData::TEAM, "t7"}, {"WON", &CManagerData::WON, "4"},
    };
    ExpectFields(read, fields);
}

TEST(OfflineFields, ATeamLineWrittenByHandFillsEachFieldByName)
{
    // Twenty-six fields: the time, then ID through URL, then SavedNumber as -42.
    const std::string club = "123456~t7~agg~cap~chair~cl~cr~1ST DIVISION~442~fkd~fkf~fkm~hin~hout~ib~m7~"
                             "Tarnwick Town~ENG~pen~pst~9~stad~sty~tb~http://u~-42~";
    // Forty-eight fields: 47 member texts with the ID 9 in place 15, matching PLAYERS, then flag
    // code 65.
    const std::string player =
        "p1~p2~p3~p4~p5~p6~p7~p8~p9~p10~p11~p12~p13~p14~9~p16~"
        "p17~p18~p19~p20~p21~p22~p23~p24~p25~p26~p27~p28~p29~p30~p31~p32~"
        "p33~p34~p35~p36~p37~p38~p39~p40~p41~p42~p43~p44~p45~p46~p47~65~";
    CTeamData read;
    int32_t time = 0;
    PlayerPool pool;
    ReadMyTeamText(club + player, read, time, pool.Maker());
    EXPECT_EQ(time, 123456);
    EXPECT_EQ(read.SavedNumber, -42);
    const Field<CTeamData> clubFields[] = {
        {"ID", &CTeamData::ID, "t7"}, {"AGGRESSION", &CTeamData::AGGRESSION, "agg"},
        {"CAPTAIN", &CTeamData::CAPTAIN, "cap"}, {"CHAIRMAN", &CTeamData::CHAIRMAN, "chair"},
        {"CORNERSL", &CTeamData::CORNERSL, "cl"}, {"CORNERSR", &CTeamData::CORNERSR, "cr"},
        {"DIVISION", &CTeamData::DIVISION, "1ST DIVISION"}, {"FORMATION", &CTeamData::FORMATION, "442"},
        {"FREEKICKSD", &CTeamData::FREEKICKSD, "fkd"}, {"FREEKICKSF", &CTeamData::FREEKICKSF, "fkf"},
        {"FREEKICKSM", &CTeamData::FREEKICKSM, "fkm"}, {"HIGHEST_IN", &CTeamData::HIGHEST_IN, "hin"},
        {"HIGHEST_OUT", &CTeamData::HIGHEST_OUT, "hout"}, {"INITIAL_BUDGET", &CTeamData::INITIAL_BUDGET, "ib"},
        {"MANAGER", &CTeamData::MANAGER, "m7"}, {"NAME", &CTeamData::NAME, "Tarnwick Town"},
        {"NATIONALITY", &CTeamData::NATIONALITY, "ENG"}, {"PENALTIES", &CTeamData::PENALTIES, "pen"},
        {"PLAYER_STATUS", &CTeamData::PLAYER_STATUS, "pst"}, {"PLAYERS", &CTeamData::PLAYERS, "9"},
        {"STADIUM", &CTeamData::STADIUM, "stad"}, {"STYLE", &CTeamData::STYLE, "sty"},
        {"TRANSFER_BUDGET", &CTeamData::TRANSFER_BUDGET, "tb"}, {"URL", &CTeamData::URL, "http://u"},
    };
    ExpectFields(read, clubFields);

    // The player is keyed by its PLAYERS ID, 9.
    ASSERT_EQ(read.Players.count(9), 1u);
    const CPlayerData& p = *read.Players.at(9);
    const Field<CPlayerData> playerFields[] = {
        {"AGE", &CPlayerData::AGE, "p1"}, {"APPEARANCES", &CPlayerData::APPEARANCES, "p2"}, {"COMMITMENT", &CPlayerData::COMMITMENT, "p3"},
        {"CONDITION", &CPlayerData::CONDITION, "p4"}, {"CONTRACT_MONTHS", &CPlayerData::CONTRACT_MONTHS, "p5"}, {"CROSSES", &CPlayerData::CROSSES, "p6"},
        {"DATE_JOINED", &CPlayerData::DATE_JOINED, "p7"}, {"DRIBBLING", &CPlayerData::DRIBBLING, "p8"}, {"FEE_PAID", &CPlayerData::FEE_PAID, "p9"},
        {"CONDITION2", &CPlayerData::CONDITION2, "p10"}, {"FORM", &CPlayerData::FORM, "p11"}, {"GOALS", &CPlayerData::GOALS, "p12"},
        {"HEADING", &CPlayerData::HEADING, "p13"}, {"HEIGHT", &CPlayerData::HEIGHT, "p14"}, {"ID", &CPlayerData::ID, "9"},
        {"INFLUENCE", &CPlayerData::INFLUENCE, "p16"}, {"INJCOUNT", &CPlayerData::INJCOUNT, "p17"}, {"INJDAYS", &CPlayerData::INJDAYS, "p18"},
        {"MORALE", &CPlayerData::MORALE, "p19"}, {"NAME", &CPlayerData::NAME, "p20"}, {"NATIONALITY", &CPlayerData::NATIONALITY, "p21"},
        {"PASSING", &CPlayerData::PASSING, "p22"}, {"POSITION", &CPlayerData::POSITION, "p23"}, {"POSITIONING", &CPlayerData::POSITIONING, "p24"},
        {"POSITION2", &CPlayerData::POSITION2, "p25"}, {"PREV_TEAM", &CPlayerData::PREV_TEAM, "p26"}, {"RCARDS", &CPlayerData::RCARDS, "p27"},
        {"SETPLAYS", &CPlayerData::SETPLAYS, "p28"}, {"SHOOTING", &CPlayerData::SHOOTING, "p29"}, {"SHOTSTOPPING", &CPlayerData::SHOTSTOPPING, "p30"},
        {"SIDE", &CPlayerData::SIDE, "p31"}, {"SKILL", &CPlayerData::SKILL, "p32"}, {"SPEED", &CPlayerData::SPEED, "p33"},
        {"SQUAD_NUMBER", &CPlayerData::SQUAD_NUMBER, "p34"}, {"STAMINA", &CPlayerData::STAMINA, "p35"}, {"CONTRACT_STATUS", &CPlayerData::CONTRACT_STATUS, "p36"},
        {"STRENGTH", &CPlayerData::STRENGTH, "p37"}, {"SUSPMATCHES", &CPlayerData::SUSPMATCHES, "p38"}, {"SUSPCOUNT", &CPlayerData::SUSPCOUNT, "p39"},
        {"TACKLING", &CPlayerData::TACKLING, "p40"}, {"TEAM", &CPlayerData::TEAM, "p41"}, {"TGOALS", &CPlayerData::TGOALS, "p42"},
        {"TRAINING", &CPlayerData::TRAINING, "p43"}, {"VALUE", &CPlayerData::VALUE, "p44"}, {"WAGE", &CPlayerData::WAGE, "p45"},
        {"WEIGHT", &CPlayerData::WEIGHT, "p46"}, {"YCARDS", &CPlayerData::YCARDS, "p47"},
    };
    ExpectFields(p, playerFields);
    EXPECT_EQ(p.Flag, "A"); // code 65
}

TEST_F(OfflineFiles, FileVariantsReadTheSameManager)
{
    const std::string text = JoinOfflineFields(MyManagerFields(SampleManager()));
    // The line as written, with LF, with CR LF, and without its final '~'; each must give the same
    // manager.
    for (const std::string& variant : {text, text + "\n", text + "\r\n", text.substr(0, text.size() - 1)}) {
        SCOPED_TRACE(variant);
        dir.Write("Data/MYMANAGER.TXT", variant);
        // Reset on each pass, so a value left by the previous variant cannot pass for one read
        // now.
        g_MyManager = CManagerData();
        LoadMyManagerFile();
        ExpectSameManager(g_MyManager, SampleManager());
    }
}

TEST_F(OfflineFiles, OfflineAccessorsReadTheirFileOnceAndRetryWhileItIsMissing)
{
    // Offline, GetMyManager and GetMyTeam load the files into the global copies instead of asking
    // the store.
    g_OfflineMode = 1;
    // Set before the first read to show that loading keeps ChatState.
    g_MyManager.ChatState = "-";
    dir.Write("Data/MYMANAGER.TXT", JoinOfflineFields(MyManagerFields(SampleManager())));

    CManagerData* me = GetMyManager();
    EXPECT_EQ(me, &g_MyManager);
    EXPECT_EQ(me->ID, "m7");
    EXPECT_EQ(me->ChatState, "-");
    // Once read, the manager copy is not read again, so this new text is ignored.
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
    // A time of 5 in the club part, and one player, 9, whose NAME will read "9-20".
    Fields file = MyTeamClubFields(5, club);
    const Fields part = PlayerPart("9");
    file.insert(file.end(), part.begin(), part.end());
    dir.Write("Data/MYTEAM.TXT", JoinOfflineFields(file));
    EXPECT_EQ(GetMyTeam()->ID, "t7");
    // Reading the team file also stores its time in g_TimeReply.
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
    // Empty files give nothing to read.
    dir.Write("Data/MYMANAGER.TXT", "");
    dir.Write("Data/MYTEAM.TXT", "");
    LoadMyManagerFile();
    LoadMyTeamFile();
    // The "-1" set by the fixture shows both copies were left untouched.
    EXPECT_EQ(g_MyManager.ID, "-1");
    EXPECT_EQ(g_MyTeam.ID, "-1");
}
