// Working offline from the local copies, and the sample copies the game directory ships.
#include "login_fixture.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/offline_copies.h"
#include "platform/tokenizer.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/club/training_screen.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "screens/login/login_globals.h"
#include "ui/select_button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

// With the game directory in place, the offline button's first colour is 0x00000000 rather than
// the grey of the next test. One click and one main-loop pass then reach the home screen with
// g_OfflineMode at 1, no connection, and the sample club's manager and team loaded.
TEST(LoginOffline, WorksOfflineWithTheSampleClub)
{
    LoginApp fx;
    AppHarness& app = fx.app;
    auto* offline = dynamic_cast<CSelectButton*>(Widget(app, "offlineBut"));
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->GetColour(0), CColour(0x00000000u));
    ClickOn(app, "offlineBut");
    EXPECT_EQ(app.CurrentScreen(), "HomeScr");
    EXPECT_EQ(g_OfflineMode, 1);
    EXPECT_FALSE(g_ClientManager.isConnected());
    EXPECT_EQ(GetMyManager()->TEAM, "101");
    EXPECT_EQ(GetMyTeam()->NAME, "Tarnwick Rovers");
}

TEST(LoginOffline, WithoutTheManagerCopyTheButtonIsGreyAndDoesNothing)
{
    // No game directory, so no offline copies; the layout still places the buttons.
    AppOptions options;
    options.files["Layout/LoginScr.TXT"] = ReadFileBytes(TARNWICK_SOURCE_DIR "/assets/Layout/LoginScr.TXT");
    LoginApp fx(options);
    AppHarness& app = fx.app;
    auto* offline = dynamic_cast<CSelectButton*>(Widget(app, "offlineBut"));
    ASSERT_NE(offline, nullptr);
    // Every one of the button's three colours is the grey 0xFF808080, where the sample-club test
    // saw 0x00000000 at index 0.
    for (int look = 0; look < 3; ++look) EXPECT_EQ(offline->GetColour(look), CColour(0xFF808080u));
    ClickOn(app, "offlineBut");
    // Two further passes give the click time to act, yet the screen and g_OfflineMode must stay as
    // they were, so the grey button does nothing rather than only looking grey.
    app.Step(2);
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_EQ(g_OfflineMode, 0);
}

// Reads the sample copies straight from the source tree's assets, without starting the client, and
// checks that the manager, team, player table, club table and mail folders agree with one another.
TEST(LoginOfflineCopies, TheShippedCopiesAreOneBelievableClub)
{
    const std::string dataDir = TARNWICK_SOURCE_DIR "/assets/Data/";
    CManagerData manager;
    const std::string managerText = ReadFileBytes(dataDir + "MYMANAGER.TXT");
    // Every manager field must be filled and their count must equal kMyManagerFieldCount exactly,
    // before ReadMyManagerText parses the same text.
    for (const std::string& field : SplitOfflineFields(managerText)) EXPECT_FALSE(field.empty());
    EXPECT_EQ(SplitOfflineFields(managerText).size(), size_t(kMyManagerFieldCount));
    ReadMyManagerText(managerText, manager);
    EXPECT_EQ(manager.TEAM, "101");

    const std::string teamText = ReadFileBytes(dataDir + "MYTEAM.TXT");
    EXPECT_EQ(teamText.find('\n'), teamText.size() - 1);  // one line
    std::vector<std::string> fields = SplitOfflineFields(teamText);
    for (const std::string& field : fields) EXPECT_FALSE(field.empty());
    CTeamData team;
    int32_t time = 0;
    std::vector<std::unique_ptr<CPlayerData>> made;
    // ReadMyTeamText asks this factory for each player id it reads. made owns those players, and
    // because it holds unique_ptrs, the pointers handed back stay on the same objects as the
    // vector grows.
    ReadMyTeamText(teamText, team, time, [&](const std::string& id) {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    });
    EXPECT_EQ(team.ID, "101");
    EXPECT_EQ(team.NAME, "Tarnwick Rovers");
    EXPECT_EQ(team.NATIONALITY, "EN");
    EXPECT_EQ(team.MANAGER, manager.ID);
    const auto squad = OfflineSquadIds(team.PLAYERS);
    EXPECT_GE(squad.size(), 16u);
    EXPECT_LE(squad.size(), 18u);
    // The team line is the club fields followed by one block per player, so with 17 players it
    // holds kMyTeamClubFieldCount + 17 × kMyTeamPlayerFieldCount fields; one missing or extra
    // field breaks the count.
    EXPECT_EQ(fields.size(), size_t(kMyTeamClubFieldCount + kMyTeamPlayerFieldCount * squad.size()));

    // Every player is one of the player table's, under that name.
    std::map<std::string, std::string> names;
    // The table is split on commas and line ends and read three tokens at a time as id, second
    // name and first name, so a row id,B,A maps id to "A B".
    CTokenizer table(ReadFileBytes(dataDir + "PLAYERID.TXT"), ",\r\n");
    while (table.HasMoreTokens()) {
        const std::string id = table.NextToken(), second = table.NextToken(), first = table.NextToken();
        names[id] = first + " " + second;
    }
    std::multiset<std::string> positions, contracts;
    ASSERT_EQ(team.Players.size(), squad.size());
    for (const auto& [number, player] : team.Players) {
        // operator[] yields an empty name for an id not in the table, so a player missing from it
        // fails here as a mismatch.
        EXPECT_EQ(player->NAME, names[player->ID]) << player->ID;
        EXPECT_EQ(player->TEAM, "101");
        positions.insert(player->POSITION);
        contracts.insert(player->CONTRACT_STATUS);
    }
    EXPECT_GE(positions.count("GK"), 1u);
    EXPECT_EQ(contracts.count("L"), 1u);
    EXPECT_EQ(contracts.count("O"), 1u);

    const std::string clubs = ReadFileBytes(dataDir + "TEAMID.TXT");
    EXPECT_EQ(clubs.rfind("101,Tarnwick Rovers,", 0), 0u);

    // The mail folders are the ones the mail screen opens for this manager, and every mail in
    // them is addressed to him.
    for (const char* folder : {"INBOX", "FILED"}) {
        // With team 101 and folder INBOX the name is m, then the manager's ID, then
        // t101wINBOX.TXT, inside the same data directory.
        const std::string name = dataDir + "m" + manager.ID + "t" + team.ID + "w" + folder + ".TXT";
        ASSERT_TRUE(std::filesystem::exists(name)) << name;
        const std::vector<std::string> mail = SplitOfflineFields(ReadFileBytes(name));
        ASSERT_FALSE(mail.empty()) << folder;
        // Each mail is 14 fields, so the count must be a multiple of 14, and field 6 of every
        // mail, counting from 0, must be the manager's ID.
        ASSERT_EQ(mail.size() % 14, 0u) << folder;
        for (size_t at = 0; at < mail.size(); at += 14) EXPECT_EQ(mail[at + 6], manager.ID) << folder << " mail " << at / 14;
    }
}

// The offline screens map these codes through their word lists; a code outside its list shows
// as a blank cell or a wrong choice, so every one the sample club carries must be in its list.
TEST(LoginOfflineCopies, EveryCodeOfTheShippedCopiesIsOneTheScreensKnow)
{
    const std::string dataDir = TARNWICK_SOURCE_DIR "/assets/Data/";
    CTeamData team;
    int32_t time = 0;
    std::vector<std::unique_ptr<CPlayerData>> made;
    ReadMyTeamText(ReadFileBytes(dataDir + "MYTEAM.TXT"), team, time, [&](const std::string& id) {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    });
    ASSERT_FALSE(team.Players.empty());

    // Each position code with the training list the training screen gives it.
    const std::map<std::string, const std::string*> positions = {
        {"GK", &g_TrainingOptionsGK},  {"SW", &g_TrainingOptionsSW}, {"LWB", &g_TrainingOptionsLWB},
        {"RWB", &g_TrainingOptionsRWB}, {"CD", &g_TrainingOptionsCD}, {"LB", &g_TrainingOptionsLB},
        {"RB", &g_TrainingOptionsRB},  {"AM", &g_TrainingOptionsAM}, {"RM", &g_TrainingOptionsRM},
        {"CM", &g_TrainingOptionsCM},  {"DM", &g_TrainingOptionsDM}, {"LM", &g_TrainingOptionsLM},
        {"ST", &g_TrainingOptionsST},
    };
    for (const auto& [number, player] : team.Players) {
        SCOPED_TRACE(player->ID + " " + player->NAME);
        // Only the first space-separated word of POSITION is looked up, while POSITION2 below must
        // match a code as a whole.
        const std::string word = CTokenizer(player->POSITION, " ").FirstToken();
        const auto own = positions.find(word);
        ASSERT_NE(own, positions.end()) << "position " << player->POSITION;
        // Compares addresses: OptionsFor must hand back the very list in the table above, not
        // merely one with equal text.
        EXPECT_EQ(&CTrainingScreen::OptionsFor(word), own->second) << "position " << word;
        EXPECT_NE(positions.find(player->POSITION2), positions.end()) << "second position " << player->POSITION2;
        // The list's tokens come in pairs, so ten tokens give five pairs, and the value
        // GetTrainingOptions gives for the player's TRAINING and POSITION must then be below five.
        const int pairs = CTokenizer(*own->second, ",").CountTokens() / 2;
        EXPECT_LT(CTrainingScreen::GetTrainingOptions(player->TRAINING, player->POSITION), pairs)
            << "training " << player->TRAINING << " for a " << word;
    }
    EXPECT_GE(FormationIndexOf(team.FORMATION), 0) << "formation " << team.FORMATION;
    EXPECT_GE(StyleIndexOf(team.STYLE), 0) << "style " << team.STYLE;
    EXPECT_GE(AggressionIndexOf(team.AGGRESSION), 0) << "aggression " << team.AGGRESSION;
}
