#pragma once
// The client logged in to the scripted game server as manager 123 of club 101, with the
// common frame on an in-game screen, for the tests of the frame's chat, ticker, calls,
// pop-ups and outbox. Each test file includes this once; everything is file-local.
#include "data/accessors.h"
#include "data/lookup.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "support/app_harness.h"
#include "support/bare_screen.h"
#include "support/media_files.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "ui/screen_manager.h"
#include "ui/screen_object.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testnet;
using Lines = std::vector<std::string>;

inline std::string SourceFile(const std::string& relative)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample lookup tables, the frame's layout, and font sheets whose glyphs are 4 x 8.
inline AppOptions PopupAppOptions()
{
    AppOptions options;
    for (const char* name : {"TEAMID.TXT", "PLAYERID.TXT", "NationailtyCodes.txt", "TeamNationalityId.txt"})
        options.files[std::string("Data/") + name] = SourceFile(std::string("assets/Data/") + name);
    options.files["Layout/CommonScr.TXT"] = SourceFile("assets/Layout/CommonScr.TXT");
    for (const char* font : {"mbRoman14", "mbRoman16"})
        options.files[std::string("Fonts/") + font + ".tga"] = MakeFontSheet(4, 8);
    // The chat boxes' backgrounds give the boxes their size and take the drag.
    options.files["chat/box_mini.TGA"] = MakeSolidTga(200, 150, CColour(0xFF203040u));
    options.files["chat/box_maxi.TGA"] = MakeSolidTga(500, 360, CColour(0xFF203040u));
    // The club pop-up's cells, and EU cells whose tick and cross a pixel tells apart.
    options.files["viewclubpopup/bar1.TGA"] = MakeSolidTga(40, 22, CColour(0xFF2D4A7Eu));
    options.files["viewclubpopup/bar2.TGA"] = MakeSolidTga(200, 22, CColour(0xFFF4F6FAu));
    options.files["viewclubpopup/bar3.TGA"] = MakeSolidTga(64, 22, CColour(0xFFE4E8F0u));
    options.files["viewclubpopup/bar4tick.TGA"] = MakeSolidTga(40, 22, CColour(0xFF00C000u));
    options.files["viewclubpopup/bar4cross.TGA"] = MakeSolidTga(40, 22, CColour(0xFFC00000u));
    return options;
}

// A PLAYER reply, which is a table: the word, a header of the keys, one row per record
// ("KEY=value|KEY=value", every record with the same keys in the same order), then ".".
// The lines are joined by line ends, so that a responder sends them as one answer.
inline std::string PlayerTable(std::initializer_list<std::string> records)
{
    std::string header, rows;
    for (const std::string& record : records) {
        std::string keys, values;
        std::stringstream fields(record);
        std::string field;
        while (std::getline(fields, field, '|')) {
            const size_t eq = field.find('=');
            keys += (keys.empty() ? "" : "|") + field.substr(0, eq);
            values += (values.empty() ? "" : "|") + field.substr(eq + 1);
        }
        header = keys;
        rows += values + "\n";
    }
    return "PLAYER\n" + header + "\n" + rows + ".";
}

// The login and the chain of replies that stores manager 123 ("Ann Boss") and club 101
// ("Tarnwick Rovers", squad 1001 and 1002).
inline TestScript LoginChain()
{
    return LoginDialogue{.user = "bob", .password = "pw"}
        .Build()
        .Send("INIT|MANAGER=123|TEAM=101|WORLD=Tarn|TIME=5000|VERSION=3")
        .Expect("GETMANAGER|ID=123")
        .Send("MANAGER|ID=123|TEAM=101|NAME=Ann Boss")
        .Expect("GETTEAM|ID=101")
        .Send("TEAM|ID=101|MANAGER=123|NAME=Tarnwick Rovers|NATIONALITY=EN|STADIUM=5|PLAYERS=1001 1002")
        .Expect("GETPLAYER|ID=1001 1002 ")
        .SendTable("PLAYER", "ID|TEAM|NAME|POSITION|SQUAD_NUMBER",
                   {"1001|101|Adam Ashby|GK|1", "1002|101|Harry Brennan|D C|4"});
}

// Works offline as manager 123 of club 101 from copies already in memory, on a bare
// in-game screen, as after "WORK OFFLINE".
inline void WorkOffline(AppHarness& app)
{
    g_OfflineMode = 1;
    g_MyManager.ID = "123";
    g_MyManager.NAME = "Ann Boss";
    g_MyManager.TEAM = "101";
    g_MyTeam.ID = "101";
    g_MyTeam.NAME = "Tarnwick Rovers";
    g_MyTeam.NATIONALITY = "EN";
    RegisterBareScreen();
    SwitchScreen(kBareScreen, "", "");
    app.Step();
}

class PopupTest : public ::testing::Test {
protected:
    ~PopupTest() override
    {
        DisconnectFromServer();
        SetWaitLimitForTests(30000);
    }

    // Starts the client, logs in on a server running `script` (LoginChain plus the test's own
    // responders) and shows an in-game screen with the frame.
    void LogIn(TestScript script = LoginChain())
    {
        app = std::make_unique<AppHarness>(PopupAppOptions());
        server = std::make_unique<TestServer>(std::move(script));
        ASSERT_TRUE(ConnectToServer(TestServer::kHost, server->Port(), "bob", "pw"));
        ASSERT_TRUE(server->WaitForScriptEnd());
        ASSERT_TRUE(WaitUntil([] {
            CTeamData* club = FindTeam("101");
            if (club == nullptr) return false;
            CRecordLock hold(*club);
            return club->Players.size() == 2;
        }));
        SetWaitLimitForTests(10000);
        // A screen of the frame alone, so that nothing but the frame acts.
        RegisterBareScreen();
        SwitchScreen(kBareScreen, "", "");
        app->Step();
    }

    // Pushes server lines and runs frames until `done` holds.
    bool PushUntil(const Lines& lines, const std::function<bool()>& done)
    {
        for (const std::string& line : lines) server->Push(line);
        return WaitUntil([&] {
            app->Step();
            return done();
        });
    }

    // Pushes a manager or club record and waits until its handler has stored it.
    void Store(const std::string& line)
    {
        server->Push(line);
        const std::string id = line.substr(line.find("ID=") + 3, line.find('|', line.find("ID=")) - line.find("ID=") - 3);
        const std::string word = line.substr(0, line.find('|'));
        ASSERT_TRUE(WaitUntil([&] {
            if (word == "MANAGER") return FindManager(id) != nullptr;
            return FindTeam(id) != nullptr;
        })) << line;
    }

    // One main-loop pass in which `ms` milliseconds pass for the 60 Hz tick.
    void Pass(unsigned ms)
    {
        g_LastTickTime -= ms;
        app->Step();
    }

    // Lines the client sent since the mark.
    Lines Since(size_t mark) const
    {
        const Lines all = server->Lines();
        return Lines(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
    size_t Mark() const { return server->Lines().size(); }
    size_t Count(const std::string& line) const
    {
        const Lines all = server->Lines();
        return static_cast<size_t>(std::count(all.begin(), all.end(), line));
    }

    // What the client sent since the mark, once a request sent now has arrived behind it.
    Lines SentSince(size_t mark)
    {
        const std::string sync = "GETTIME|SYNC=" + std::to_string(++syncs);
        SendToServer(sync);
        EXPECT_TRUE(server->WaitForLine(sync));
        Lines lines = Since(mark);
        // The sync lines and the ten-second keep-alive are not what a test is about; a slow run
        // can see a keep-alive between any two actions.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) {
                                       return l.rfind("GETTIME|SYNC=", 0) == 0 || l.rfind("@PING", 0) == 0;
                                   }),
                    lines.end());
        return lines;
    }

    std::string TextOf(const std::string& name) const
    {
        CScreenObject* object = app->Object(name);
        std::string* text = object != nullptr ? object->GetText() : nullptr;
        return text != nullptr ? *text : "<none>";
    }
    bool Visible(const std::string& name) const
    {
        CScreenObject* object = app->Object(name);
        return object != nullptr && object->IsVisible();
    }

    std::unique_ptr<AppHarness> app;
    std::unique_ptr<TestServer> server;
    int syncs = 0;
};

} // namespace
