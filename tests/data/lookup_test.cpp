/*
 * Checks the loaders and look-ups of the process-wide name tables: player names, team names, short
 * team names, the per-nationality team index and nationality codes. Each loader reads one
 * comma-separated line from a file written into a temporary directory. The fixture empties every
 * table before and after each test, since the tables outlive it. A look-up answers 0 with the name
 * found, or -1 with "Unknown", and is checked not to add entries.
 */
#include "data/lookup.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LookupFiles : ::testing::Test {
    LookupFiles() { ClearLookupTables(); }
    ~LookupFiles() override { ClearLookupTables(); }
    TempDir dir;
};

struct PlayerCase {
    const char* name;
    std::string file;
    int id;
    int result;
    std::string firstName;
    std::string surname;
};

// The file may end with LF, CR LF or nothing; the last field reads the same.
const char* const kLineEnds[] = {"", "\n", "\r\n"};

} // namespace

TEST_F(LookupFiles, PlayerNamesFromTheFirstLine)
{
    // Records are ID, surname, first name, read from the first line only: "10,A,B" gives surname A
    // and first name B. Consecutive commas count as one, so "1,,A,B" still reads A and B. A short
    // record leaves the first name empty, a non-numeric ID reads as 0, and a miss gives -1 with an
    // empty first name and surname "Unknown".
    const std::vector<PlayerCase> cases = {
        {"first record", "10,A,B,11,C,D", 10, 0, "B", "A"},
        {"second record", "10,A,B,11,C,D", 11, 0, "D", "C"},
        {"second line ignored", "10,A,B\n20,E,F", 20, -1, "", "Unknown"},
        {"double comma is one separator", "1,,A,B", 1, 0, "B", "A"},
        {"record cut short", "1,A", 1, 0, "", "A"},
        {"non-numeric ID reads as 0", "x,A,B", 0, 0, "B", "A"},
        {"unknown ID", "1,A,B", 2, -1, "", "Unknown"},
        {"empty file", "", 0, -1, "", "Unknown"},
    };
    for (const PlayerCase& c : cases) {
        for (const char* end : kLineEnds) {
            SCOPED_TRACE(std::string(c.name) + " / line end of " + std::to_string(std::string(end).size()));
            // Cleared on every pass, since one case's names would otherwise answer the next.
            ClearLookupTables();
            dir.Write("Data/PLAYERID.TXT", c.file + end);
            LoadPlayerNames();
            // Both outputs start as "old", so the checks show that a miss overwrites them too.
            std::string first = "old", surname = "old";
            EXPECT_EQ(GetPlayerName(c.id, first, surname), c.result);
            EXPECT_EQ(first, c.firstName);
            EXPECT_EQ(surname, c.surname);
        }
    }
}

TEST_F(LookupFiles, ALongLineIsReadWhole)
{
    std::string line;
    // 20000 records with 88894 ID digits, each ID written twice, plus 15 fixed characters per
    // record make a line of 477788 characters before the CR LF.
    for (int id = 1; id <= 20000; ++id) line += std::to_string(id) + ",Surname" + std::to_string(id) + ",First,";
    line += "\r\n";
    dir.Write("Data/PLAYERID.TXT", line);
    LoadPlayerNames();
    EXPECT_EQ(g_PlayerNames.size(), 20000u);
    std::string first, surname;
    // Finding the last record shows nothing was cut off.
    EXPECT_EQ(GetPlayerName(20000, first, surname), 0);
    EXPECT_EQ(surname, "Surname20000");
    EXPECT_EQ(first, "First");  // a final comma adds no record and the line end no field
}

TEST_F(LookupFiles, MissingFilesLeaveTheTablesAlone)
{
    // Nothing is written into the directory, so every loader finds no file, and this table filled
    // from text must survive.
    ParseTeamNames("5,Kept");
    LoadPlayerNames();
    LoadTeamTables();
    LoadShortTeamNames();
    LoadNationalityCodes();
    EXPECT_TRUE(g_PlayerNames.empty());
    EXPECT_EQ(g_TeamNames.size(), 1u);
    std::string name;
    EXPECT_EQ(GetTeamName(5, name), 0);
    EXPECT_EQ(name, "Kept");
    // No index: the name look-ups answer without failing.
    EXPECT_EQ(FindTeamByName("Kept", name, 0), -1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(NextTeamByName("Kept", name, 0), -1);
    // A null name is accepted too.
    EXPECT_EQ(PrevTeamByName(nullptr, name, 0), -1);
}

TEST_F(LookupFiles, TeamNamesShortNamesAndTheIndexByName)
{
    for (const char* end : kLineEnds) {
        SCOPED_TRACE(std::string("line end of ") + std::to_string(std::string(end).size()));
        ClearLookupTables();
        // IDs 1 and 6 differ only in case.
        dir.Write("Data/TEAMID.TXT", std::string("1,Arsenal,2,Barnet,3,chelsea,6,ARSENAL") + end);
        // 4 has flag 0, 5 another nationality, 7 no name; the last flag ends the line.
        dir.Write("Data/TeamNationalityId.txt",
                  std::string("1,51,1,2,51,1,4,51,0,5,52,1,6,51,1,7,51,2,3,51,1") + end);
        // Team 3's short name is empty and team 2 has none.
        dir.Write("Data/shortteam.TXT", std::string("1,ARS,3,") + end);
        LoadTeamTables();
        LoadShortTeamNames();

        // Only nationality 51 gets an index.
        ASSERT_EQ(g_TeamsByNationality.size(), 1u);
        const CTeamNameIndex& index = g_TeamsByNationality.at(51);
        // The index compares names without regard to case, so its order is Arsenal, Barnet,
        // chelsea.
        ASSERT_EQ(index.size(), 3u);
        // Arsenal and ARSENAL are one entry: the first spelling, the later ID.
        EXPECT_EQ(index.begin()->first, "Arsenal");
        EXPECT_EQ(index.begin()->second, 6);

        struct NameCase {
            int (*lookUp)(const char*, std::string&, int);
            const char* given;
            int id;
            const char* found;
        };
        // FindTeamByName gives the first entry at or after the given name, or the last entry when
        // none is, and returns the name in capitals. NextTeamByName and PrevTeamByName step one
        // entry either way, wrap round at the ends, and return the stored spelling. "b" sorts
        // before "barnet", so Find gives Barnet. "zzz" is past every entry, so Find gives chelsea
        // and Next wraps to Arsenal.
        const NameCase nameCases[] = {
            {FindTeamByName, "barnet", 2, "BARNET"},
            {FindTeamByName, "", 6, "ARSENAL"},
            {FindTeamByName, "zzz", 3, "CHELSEA"},
            {FindTeamByName, "b", 2, "BARNET"},
            {NextTeamByName, "BARNET", 3, "chelsea"},
            {NextTeamByName, "Chelsea", 6, "Arsenal"},
            {NextTeamByName, "zzz", 6, "Arsenal"},
            {PrevTeamByName, "arsenal", 3, "chelsea"},
            {PrevTeamByName, "Barnet", 6, "Arsenal"},
        };
        for (const NameCase& n : nameCases) {
            SCOPED_TRACE(n.given);
            std::string found;
            EXPECT_EQ(n.lookUp(n.given, found, 0), n.id);
            EXPECT_EQ(found, n.found);
        }

        std::string name;
        EXPECT_EQ(GetShortTeamName(1, name), 0);
        EXPECT_EQ(name, "ARS");
        EXPECT_EQ(GetShortTeamName(2, name), 0);  // no short name: the full one
        EXPECT_EQ(name, "Barnet");
        EXPECT_EQ(GetShortTeamName(3, name), 0);  // an empty short name counts as none
        EXPECT_EQ(name, "chelsea");
        // An unknown ID gives -1 and "Unknown" from either look-up.
        EXPECT_EQ(GetShortTeamName(99, name), -1);
        EXPECT_EQ(name, "Unknown");
        EXPECT_EQ(GetTeamName(99, name), -1);
        EXPECT_EQ(name, "Unknown");
    }
}

TEST_F(LookupFiles, LookUpsOfUnknownIdsLeaveTheTablesUnchanged)
{
    // One entry per table and no index, so any growth below can only come from a look-up.
    ParsePlayerNames("1,A,B");
    ParseTeamNames("1,Arsenal");
    ParseShortTeamNames("1,ARS");
    std::string a, b;
    // Zero, negative and large IDs, passed also as the third argument of the name look-ups.
    for (int id : {0, 2, -7, 123456}) {
        GetPlayerName(id, a, b);
        GetTeamName(id, a);
        GetShortTeamName(id, a);
        FindTeamByName("x", a, id);
        NextTeamByName("x", a, id);
        PrevTeamByName("x", a, id);
    }
    EXPECT_EQ(g_PlayerNames.size(), 1u);
    EXPECT_EQ(g_TeamNames.size(), 1u);
    EXPECT_EQ(g_ShortTeamNames.size(), 1u);
    // The name look-ups built no index either.
    EXPECT_TRUE(g_TeamsByNationality.empty());
}

TEST_F(LookupFiles, NationalityCodesAreKeyedByTheirFirstTwoCharacters)
{
    struct KeyCase {
        const char* code;
        int key;
    };
    // The key is the first character's code times 256 plus the second's: 'E' is 69, so "E" gives
    // 17664, and "EN" adds 78 for 17742. "ENG" ignores its third character and "" gives 0. The
    // expected key for the byte 0xA3 shows it read as a signed char, -93, times 256.
    for (const KeyCase& k : {KeyCase{"E", 17664}, KeyCase{"EN", 17742}, KeyCase{"ENG", 17742},
                             KeyCase{"", 0}, KeyCase{"\xA3", -0x5D00}}) {
        EXPECT_EQ(NationalityCodeKey(k.code), k.key) << k.code;
    }

    // Code and name pairs; "EN" and "ENG" share a key, so three entries remain.
    dir.Write("Data/NationailtyCodes.txt", "E,Spain,EN,England,ENG,Engerland,FR,France\r\n");
    LoadNationalityCodes();
    EXPECT_EQ(g_NationalityCodes.size(), 3u);
    EXPECT_EQ(g_NationalityCodes.at(NationalityCodeKey("E")), "Spain");
    EXPECT_EQ(g_NationalityCodes.at(NationalityCodeKey("EN")), "Engerland");  // the later wins
    EXPECT_EQ(g_NationalityCodes.at(NationalityCodeKey("FR")), "France");     // no CR on it
}
