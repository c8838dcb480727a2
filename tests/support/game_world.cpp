/*
 * Builds the scripted world that screen tests log into. Text builders make the MANAGER, TEAM and
 * pipe-separated PLAYER replies for three clubs, WorldScript sets them up as responders after a
 * login dialogue and an INIT line, and WorldOptions loads the game archives and layouts plus
 * lookup files that name the same player and club ids. GameWorld owns the headless application
 * and, once LogIn has run, a TestServer playing that script. LogIn must come before Mark,
 * LinesSince or WaitForReplies, because those read m_Server. LogIn waits until the own club holds
 * 17 players, the count that OwnSquad and PlayerTable("10") both use.
 */
#include "support/game_world.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"

#include <filesystem>

namespace gameworld {

namespace {

// Gives a space-separated run of count consecutive ids starting at first. Squad(101, 3) gives "101
// 102 103", and a count of 0 gives an empty string.
std::string Squad(int first, int count)
{
    std::string ids;
    for (int i = 0; i < count; ++i) ids += (i ? " " : "") + std::to_string(first + i);
    return ids;
}

// Column names of the PLAYER table, in order. Each row that PlayerTable builds supplies the same
// 27 fields: eleven written directly and the last sixteen coming from Attributes.
const char* const kPlayerHeader =
    "ID|TEAM|NAME|POSITION|AGE|VALUE|CONDITION|MORALE|SKILL|SQUAD_NUMBER|NATIONALITY|FORM|"
    "PASSING|SHOOTING|TACKLING|DRIBBLING|HEADING|SPEED|STAMINA|STRENGTH|COMMITMENT|INFLUENCE|"
    "SETPLAYS|SHOTSTOPPING|POSITIONING|CROSSES|TRAINING";

// Form, the fourteen attributes of a player (numbers that vary between players and columns)
// and his training, none.
std::string Attributes(int i)
{
    // Form cycles from 1 to 10 with the row index, so row 12 gets 3.
    std::string fields = "|" + std::to_string(1 + i % 10);
    // Each attribute lies in 30..99. For row 0, attribute 1 is 30 + 13 = 43; for row 1, attribute
    // 0 is 30 + 7 = 37.
    for (int a = 0; a < 14; ++a) fields += "|" + std::to_string(30 + (i * 7 + a * 13) % 70);
    return fields + "|NO";
}

// One reply of several lines; the script adds the last line end.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    // Puts "\n" only between lines, with none at the end; an empty vector gives "".
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

std::string OwnSquad()
{
    // Must match the 101..117 range used by PlayerTable("10") and WorldOptions, and the 17 players
    // that LogIn waits for.
    return Squad(101, 17);
}

std::string ManagerLine(const std::string& id)
{
    if (id == "12")
        return "MANAGER|ID=12|NAME=Mara Tolvey|TEAM=10|RATING=50|POINTS=7|PLAYED=4|WON=2|LOST=1|"
               "DRAWN=1|FOR=5|AGAINST=3|LEAGUEWON=0|CUPSWON=0|MOMWON=";
    if (id == "34")
        return "MANAGER|ID=34|NAME=Idris Kell|TEAM=20|RATING=61|POINTS=9|PLAYED=4|WON=3|LOST=1|"
               "DRAWN=0|FOR=8|AGAINST=4|LEAGUEWON=1|CUPSWON=0|MOMWON=2";
    if (id == "56")
        return "MANAGER|ID=56|NAME=Owen Pratt|TEAM=30|RATING=40|POINTS=3|PLAYED=4|WON=1|LOST=3|"
               "DRAWN=0|FOR=2|AGAINST=6|LEAGUEWON=0|CUPSWON=0|MOMWON=0";
    // Any other id yields an empty line.
    return "";
}

std::string TeamLine(const std::string& id)
{
    // Club 10 has the fullest record, with PLAYERS taken from OwnSquad. Club 20 leaves many fields
    // out, and club 30 has an empty PLAYERS list.
    if (id == "10")
        return "TEAM|ID=10|MANAGER=12|NAME=Tarnwick Rovers|STADIUM=5|FORMATION=532|FORM=WWLD|"
               "AGGRESSION=3|CAPTAIN=105|PENALTIES=109 110 111 108 107 |CORNERSL=107|"
               "CORNERSR=106|FREEKICKSD=104|FREEKICKSM=108|FREEKICKSF=110|STYLE=DE|DIVISION=DP|"
               "CHAIRMAN=Edwin Harker|PLAYERS=" + OwnSquad() +
               "|PLAYER_STATUS=|TRANSFER_BUDGET=1234|INITIAL_BUDGET=250|HIGHEST_IN=1234567|"
               "HIGHEST_OUT=980|URL=www.tarnwick-rovers.example|NATIONALITY=EN|MARKING=1|"
               "FREEROLE=";
    if (id == "20")
        return "TEAM|ID=20|MANAGER=34|NAME=Hollin Bridge United|STADIUM=6|FORMATION=442|"
               "AGGRESSION=2|CAPTAIN=205|STYLE=LO|DIVISION=DP|CHAIRMAN=Rhoda Venn|PLAYERS=" +
               Squad(201, 16) +
               "|TRANSFER_BUDGET=900|INITIAL_BUDGET=800|HIGHEST_IN=700|HIGHEST_OUT=600|"
               "NATIONALITY=EN";
    if (id == "30")
        return "TEAM|ID=30|MANAGER=56|NAME=Marrowgate Athletic|STADIUM=7|FORMATION=442|"
               "DIVISION=D1|CHAIRMAN=Amos Reed|PLAYERS=|NATIONALITY=EN";
    return "";
}

std::vector<std::string> PlayerTable(const std::string& clubId)
{
    static const char* const kPositions[] = {"GK", "RB", "CD", "CD", "SW", "LB",
                                             "RM", "CM", "CM", "ST", "ST"};
    std::vector<std::string> lines{"PLAYER", kPlayerHeader};
    // Any club id other than "10" gets the squad of 16 starting at 201, so PlayerTable("30") also
    // lists players 201..216.
    const int first = clubId == "10" ? 101 : 201;
    const int count = clubId == "10" ? 17 : 16;
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(first + i);
        // Row i cycles position through the eleven entries, with age 20..31, value 100 + 25i,
        // skill 60 + i and squad number i + 1. For example, player 103 of club 10 (i = 2) is a CD
        // aged 22, valued 150, with skill 62 and number 3.
        lines.push_back(id + "|" + clubId + "|Player " + id + "|" + kPositions[i % 11] + "|" +
                        std::to_string(20 + i % 12) + "|" + std::to_string(100 + 25 * i) +
                        "|90|8|" + std::to_string(60 + i) + "|" + std::to_string(i + 1) + "|51" +
                        Attributes(i));
    }
    // The "." line closes the table that the "PLAYER" opening and the header began.
    lines.push_back(".");
    return lines;
}

AppOptions WorldOptions()
{
    namespace fs = std::filesystem;
    AppOptions options;
    const fs::path game = fs::path(TARNWICK_BINARY_DIR) / "game";
    for (const char* archive : {"WADFILE000.WAD", "WADFILEDL000.WAD"})
        options.files[archive] = ReadFileBytes(game / archive);
    // The Layout directory is read only when it exists, and each file is keyed by "Layout/" plus
    // its name.
    if (fs::exists(game / "Layout"))
        for (const auto& entry : fs::directory_iterator(game / "Layout"))
            options.files["Layout/" + entry.path().filename().string()] = ReadFileBytes(entry.path());
    // PLAYERID.TXT is one comma-separated line of id, surname, first-name triples. Own players
    // 101..117 come first, then 201..216, all with the first name Sam.
    std::string players;
    for (int id = 101; id <= 117; ++id)
        players += (players.empty() ? "" : ",") + std::to_string(id) + ",Surname" +
                   std::to_string(id) + ",First" + std::to_string(id);
    for (int id = 201; id <= 216; ++id)
        players += "," + std::to_string(id) + ",Away" + std::to_string(id) + ",Sam";
    options.files["Data/PLAYERID.TXT"] = players + "\n";
    // Id and name pairs for the same three clubs that the TEAM lines describe.
    options.files["Data/TEAMID.TXT"] =
        "10,Tarnwick Rovers,20,Hollin Bridge United,30,Marrowgate Athletic\n";
    return options;
}

testnet::TestScript WorldScript()
{
    using namespace testnet;
    // The login dialogue runs first and ends with INIT naming manager 12 and team 10, which the
    // client takes as its own.
    TestScript script = LoginDialogue{.user = kUser, .password = kPassword}.Build().Send(
        std::string("INIT|MANAGER=12|TEAM=10|WORLD=") + kWorld + "|TIME=5000|VERSION=" +
        kVersion);
    script.Respond(Exact("WHO|TYPE=ONLINE"), {"WHO|TYPE=ONLINE|ID=12 34"});
    script.Respond(Exact("WHO|TYPE=ALL"), {"WHO|TYPE=ALL|ID=12 34 56"});
    // Any GETMANAGER, whatever ids it asks for, is answered with all three MANAGER lines.
    script.Respond(Pattern("GETMANAGER\\|ID=.*"),
                   {ManagerLine("12"), ManagerLine("34"), ManagerLine("56")});
    for (const char* club : {"10", "20", "30"})
        script.Respond(Exact(std::string("GETTEAM|ID=") + club), {TeamLine(club)});
    // Requests are routed by the first digit of the id: any id starting with 1 returns club 10's
    // whole table, and any starting with 2 returns club 20's.
    script.Respond(Pattern("GETPLAYER\\|ID=1.*"), {JoinLines(PlayerTable("10"))});
    script.Respond(Pattern("GETPLAYER\\|ID=2.*"), {JoinLines(PlayerTable("20"))});
    // Only stadium 5, club 10's, has a responder.
    script.Respond(Exact("GETSTADIUM|ID=5"), {"STADIUM|ID=5|NAME=Kelvor Park|CAPACITY=45"});
    return script;
}

// The application exists from construction on, but there is no server until LogIn.
GameWorld::GameWorld(const AppOptions& options) : m_App(std::make_unique<AppHarness>(options)) {}

GameWorld::~GameWorld()
{
    // Disconnects while m_App and m_Server still exist, then puts the wait limit back to 30000 so
    // a changed limit does not carry into the next test.
    DisconnectFromServer();
    SetWaitLimitForTests(30000);
}

bool GameWorld::LogIn(const testnet::TestScript& extra)
{
    // Capturing extra by reference holds because the callback runs inside this call.
    return LogIn([&extra](testnet::TestScript& script) { script.Append(extra); });
}

bool GameWorld::LogIn(const std::function<void(testnet::TestScript&)>& more)
{
    CUserData* store = GetUserData();
    {
        // Clears NewInit and the own manager and team under the record lock, so the club found
        // after connecting comes from this login's INIT.
        CRecordLock hold(store->General);
        store->General.NewInit = false;
        store->General.MyManager = nullptr;
        store->General.MyTeam = nullptr;
    }
    testnet::TestScript script = WorldScript();
    // The test's additions are appended after the world's responders.
    if (more) more(script);
    // A new server replaces any earlier one.
    m_Server = std::make_unique<testnet::TestServer>(script);
    if (!ConnectToServer(testnet::TestServer::kHost, m_Server->Port(), kUser, kPassword))
        return false;
    CTeamData* club = GetMyTeam();
    if (club == PlaceholderTeam()) return false;
    // The squad arrives through GETPLAYER replies. Players is read under the club's lock, and the
    // wait ends once all 17 are there or the wait limit passes.
    return WaitUntil([&] {
        CRecordLock hold(*club);
        return club->Players.size() == 17;
    });
}

bool GameWorld::StepUntil(const std::function<bool()>& done)
{
    // Each check first runs one main-loop pass, so done() sees that pass's effects.
    return WaitUntil([&] {
        m_App->Step();
        return done();
    });
}

std::vector<std::string> GameWorld::LinesSince(size_t mark) const
{
    const std::vector<std::string> all = m_Server->Lines();
    // A mark past the end is clamped and gives an empty list; mark 3 with 5 lines gives the last
    // two.
    return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
}

size_t GameWorld::Mark() const
{
    // Count of lines received so far, suitable for LinesSince or WaitForAnswerAfter.
    return m_Server->Lines().size();
}

bool GameWorld::WaitForReplies()
{
    // Club 30's reply repeats what login brought, so asking again changes nothing.
    const size_t mark = Mark();
    // The mark is taken before sending, so this request falls after it.
    SendToServer("GETTEAM|ID=30");
    return m_Server->WaitForAnswerAfter(mark, "GETTEAM|ID=30");
}

} // namespace gameworld
