// The local copies in the Data folder against a server that fails in the ways servers do: no
// reply, ERROR to every request, cut lines and column headers, stub records, a field without
// "=", a connection lost in the middle of a table. The sample club signs in and visits every
// screen that keeps a copy, leaving each and quitting from the last; afterwards every file of
// the shipped Data folder is byte for byte what it was. A copy may be written only from a
// whole reply: the one row whose manager record comes whole rewrites its copy from it.
#include "data/accessors.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "support/app_harness.h"
#include "support/file_bytes.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testnet::Exact;
using testnet::Pattern;
using testnet::TestScript;

fs::path ShippedData()
{
    return fs::path(TARNWICK_BINARY_DIR) / "game" / "Data";
}

// The sample manager's record as the server would send it whole, made from the shipped copy
// through its own reader.
std::string SampleManagerLine()
{
    CManagerData m;
    ReadMyManagerText(ReadFileBytes(ShippedData() / "MYMANAGER.TXT"), m);
    return "MANAGER|ID=" + m.ID + "|NAME=" + m.NAME + "|AGAINST=" + m.AGAINST + "|CUPSWON=" + m.CUPSWON +
           "|DRAWN=" + m.DRAWN + "|FOR=" + m.FOR + "|LEAGUEWON=" + m.LEAGUEWON + "|LOST=" + m.LOST +
           "|MOMWON=" + m.MOMWON + "|PLAYED=" + m.PLAYED + "|POINTS=" + m.POINTS + "|RATING=" + m.RATING +
           "|TEAM=" + m.TEAM + "|WON=" + m.WON;
}

// The sample club's squad, from the shipped copy.
std::string SampleSquad()
{
    CTeamData team;
    int32_t time = 0;
    std::vector<std::unique_ptr<CPlayerData>> made;
    ReadMyTeamText(ReadFileBytes(ShippedData() / "MYTEAM.TXT"), team, time, [&](const std::string& id) {
        made.push_back(std::make_unique<CPlayerData>(id));
        return made.back().get();
    });
    return team.PLAYERS;
}

// The four cups, whole and without rounds, so that the diary goes on to ask for the month.
void AnswerCups(TestScript& script)
{
    for (const char* id : {"CL", "EU", "LC", "EN"})
        script.Respond(Exact(std::string("GETTOURNAMENT|ID=") + id),
                       {std::string("TOURNAMENT|ID=") + id +
                        "|NAME=Cup|NROUNDS=0|ROUNDS=|ROUND_NAMES=|ROUND_TIMES=|ROUND_TIMES2="});
}

const char* const kLeagueRow = "D1|1|101|10|7|2|1|20|8|23|WWDLW|N";

struct Hostile {
    const char* what;
    std::function<void(TestScript&)> world;  // after the login
    bool connected;                          // the connection lives to the end
    bool managerWhole = false;               // the own manager's record comes whole
};

// The case's name for GoogleTest and, printed, for CTest's test name: the same every build.
std::string CaseName(const Hostile& hostile)
{
    std::string name;
    for (const char* c = hostile.what; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

inline std::ostream& operator<<(std::ostream& out, const Hostile& hostile)
{
    return out << CaseName(hostile);
}

const Hostile kHostile[] = {
    {"no reply", [](TestScript& s) { s.Respond(Pattern(".*"), {}); }, true},
    {"an ERROR reply",
     [](TestScript& s) {
         AnswerCups(s);
         s.Respond(Pattern("(GET|MAILGET).*"), {"ERROR|MSG=Not now"});
     },
     true},
    {"a cut column header and cut lines",
     [](TestScript& s) {
         AnswerCups(s);
         s.Respond(Pattern("GETMANAGER.*"), {"MANAGER|ID=5001|NA"});
         s.Respond(Pattern("GETTEAM.*"), {"TEAM|ID=101|NAME=Tarnwick Rovers|PLAY"});
         s.Respond(Pattern("GETLEAGUETABLE.*"), {"LEAGUETABLE", "DIVISION|POS|I", kLeagueRow, "."});
         s.Respond(Pattern("GETFIXTURES.*"), {"FIXTURES", "ID|DIVI", "1|D1|1|1014940800|101|102|OK|", "."});
         s.Respond(Pattern("GETRESULTS.*"), {"RESULTS", "ID|DIVI", "2|D1|1|1014940800|101|102|NORMAL|1|0", "."});
         s.Respond(Pattern("GETPLAYER.*"), {"PLAYER", "ID|TE", "1001|101|Cut Short", "."});
     },
     true},
    {"stub records",
     [](TestScript& s) {
         AnswerCups(s);
         s.Respond(Pattern("GETMANAGER.*"), {"MANAGER|ID=5001"});
         s.Respond(Pattern("GETTEAM.*"), {"TEAM|ID=101"});
     },
     true},
    {"a field without = in the club's line",
     [](TestScript& s) {
         s.Respond(Pattern("GETMANAGER.*"), {SampleManagerLine()});
         s.Respond(Pattern("GETTEAM.*"),
                   {"TEAM|ID=101|MANAGER=5001|BROKEN|NAME=Tarnwick Rovers|PLAYERS=" + SampleSquad()});
     },
     true, true},
    {"a connection lost in the middle of a table",
     [](TestScript& s) {
         s.ExpectPattern("GETLEAGUETABLE.*")
             .Send({"LEAGUETABLE", "DIVISION|POS|ID|PLAYED|WON|DRAW|LOST|FOR|AGAINST|POINTS|FORM|LEAGUESTATUS",
                    kLeagueRow})
             .Close();
     },
     false},
};

class KeptCopies : public ::testing::TestWithParam<Hostile> {};

TEST_P(KeptCopies, EveryFileInDataStaysAsItWas)
{
    const Hostile& hostile = GetParam();
    AppOptions options;
    options.gameDir = TARNWICK_BINARY_DIR "/game";
    AppHarness app(options);
    const fs::path data = app.InstallDir() / "Data";
    const std::map<std::string, std::string> before = FolderBytes(data);
    ASSERT_TRUE(before.count("MYTABLES.TXT") && before.count("MYNEWS.TXT") && before.count("MYDIARY.TXT") &&
                before.count("m5001t101wINBOX.TXT"))
        << "the shipped copies";

    // A club of its own that the server always answers: once the client holds it again, every
    // earlier reply has been taken in.
    TestScript script = testnet::LoginDialogue{.user = "fred", .password = "pw"}.Build().Send(
        "INIT|MANAGER=5001|TEAM=101|WORLD=Kelvor Vale|TIME=5000|VERSION=3");
    script.Respond(Exact("GETTEAM|ID=777"), {"TEAM|ID=777|NAME=Mark"});
    hostile.world(script);
    testnet::TestServer server(script);
    SetWaitLimitForTests(200);
    ASSERT_TRUE(ConnectToServer(testnet::TestServer::kHost, server.Port(), "fred", "pw"));

    auto visit = [&](const std::string& screen) {
        SwitchScreen(screen, "", "");
        ASSERT_TRUE(WaitUntil([&] {
            app.Step();
            return app.CurrentScreen() == screen;
        })) << screen;
        if (!hostile.connected) return;
        CTeamData* mark = GetUserData()->TeamList.Find("777");
        if (mark != nullptr) {
            CRecordLock hold(*mark);
            mark->NAME.clear();
        }
        SendToServer("GETTEAM|ID=777");
        ASSERT_TRUE(WaitUntil([&] {
            app.Step();
            CTeamData* found = GetUserData()->TeamList.Find("777");
            if (found == nullptr) return false;
            CRecordLock hold(*found);
            return found->NAME == "Mark";
        })) << screen;
    };
    for (const char* screen : {"HomeScr", "DiaryScr", "EmailScr", "NewsScr", "HomeScr", "TablesScr"}) visit(screen);
    if (!hostile.connected) {
        ASSERT_TRUE(server.WaitForScriptEnd(0)) << "the connection was dropped";
    }
    // Quitting from the tables screen.
    SwitchScreen("", "", "");

    std::map<std::string, std::string> expected = before;
    if (hostile.managerWhole) {
        // Rewritten from the whole record: the same fields, without the shipped line end.
        CManagerData sample;
        ReadMyManagerText(before.at("MYMANAGER.TXT"), sample);
        expected["MYMANAGER.TXT"] = JoinOfflineFields(MyManagerFields(sample));
        ASSERT_NE(expected["MYMANAGER.TXT"], "") << "the shipped manager";
    }
    const std::map<std::string, std::string> after = FolderBytes(data);
    for (const auto& [name, bytes] : after) {
        ASSERT_TRUE(expected.count(name)) << name << " was made";
        EXPECT_TRUE(bytes == expected.at(name)) << name << " changed";
    }
    EXPECT_EQ(after.size(), before.size()) << "a file went missing";
    DisconnectFromServer();
    SetWaitLimitForTests(30000);
}

INSTANTIATE_TEST_SUITE_P(Servers, KeptCopies, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
