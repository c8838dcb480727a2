#pragma once
// The lobby's test bed: the client core headless in an install directory holding the built
// fonts, pictures, layouts, movies and club tables, a scripted registry and lobby on loopback,
// and the sign-in that the login screen does on the registry road.
#include "support/app_harness.h"
#include "support/file_bytes.h"
#include "support/test_server.h"
#include "support/wait_until.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/connection_object.h"
#include "net/server_comms.h"
#include "platform/settings.h"
#include "screens/login/boot_room_screen.h"
#include "screens/login/login_globals.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testnet::LoginDialogue;
using testnet::RegistryDialogue;
using testnet::TestScript;
using testnet::TestServer;

constexpr const char* kLobbyUser = "Fred";
constexpr const char* kLobbyPassword = "Kick0ff!";
// The greeting that most cases start from: a manager in a world that is up.
constexpr const char* kBossInfo = "MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=0";

// The game directory the build assembled, with the club tables of the source tree.
inline AppOptions LobbyAppOptions()
{
    AppOptions options;
    const fs::path game = fs::path(TARNWICK_BINARY_DIR) / "game";
    for (const char* file : {"WADFILE000.WAD", "WADFILEDL000.WAD", "Layout/BootRoomScr.TXT",
                             "movies/tawd-cutup.bik", "lomovies/tawd-cutup.bik"})
        if (fs::exists(game / file)) options.files[file] = ReadFileBytes(game / file);
    for (const auto& entry : fs::directory_iterator(fs::path(TARNWICK_SOURCE_DIR) / "assets" / "Data"))
        options.files["Data/" + entry.path().filename().string()] = ReadFileBytes(entry.path());
    return options;
}

// The client's keep-alive, which may come between any two requests on a slow run.
inline testnet::LineMatch KeepAlive()
{
    return testnet::Pattern("@PING\\|TIME=[0-9]+");
}

// The lobby's script: the login dialogue, the greeting, then what the case adds.
inline TestScript LobbyScript()
{
    LoginDialogue login;
    login.password = kLobbyPassword;
    return login.Build().Respond(KeepAlive(), {}).Send("GDAY");
}

// Entry up to the main panel: IAM, the manager info, the message of the day.
inline TestScript EnteredLobbyScript(const std::string& info = kBossInfo, const std::string& motd = "MOTD|MSG=Hello^^World")
{
    return LobbyScript().Expect(std::string("IAM|MID=") + kLobbyUser).Send(info).Expect("MOTD").Send(motd);
}

// The requests a connection received after its login dialogue, keep-alives left out.
inline std::vector<std::string> Requests(const TestServer& server, size_t connection = 0)
{
    std::vector<std::string> lines = server.LinesOf(connection);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("PASS ", 0) == 0) {
            std::vector<std::string> requests;
            for (size_t j = i + 1; j < lines.size(); ++j)
                if (!KeepAlive().Matches(lines[j])) requests.push_back(lines[j]);
            return requests;
        }
    return {};
}

// PLAY THE GAME's colours (normal, over, pressed) and whether it takes clicks: open, or
// closed while the manager has no club or the world is down.
struct PlayLook {
    uint32_t normal, over, pressed;
    bool disabled;
};
constexpr PlayLook kPlayOpen {0x00000000u, 0xFFFFFFFFu, 0xFF808080u, false};
constexpr PlayLook kPlayClosed {0xFFC08080u, 0xFF808080u, 0xFF808080u, true};

// A manager info and the look it gives PLAY THE GAME.
struct PlayCase {
    const char* info;
    PlayLook look;
};

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kelvor::Net::SetConnectDeadline(10);
        m_App = std::make_unique<AppHarness>(Options());
    }
    void TearDown() override
    {
        DisconnectFromServer();
        m_App.reset();
    }

    virtual AppOptions Options() const { return LobbyAppOptions(); }

    // What the login screen does on the registry road: the user's details, the connect to the
    // registry (which sends the client on to the lobby), the wait for the lobby's greeting,
    // then the boot room.
    void SignInToLobby(TestServer& lobby, const std::string& user = kLobbyUser)
    {
        RegistryDialogue dialogue;
        dialogue.redirectPort = lobby.Port();
        m_Registry = std::make_unique<TestServer>(dialogue.Build());
        g_UserName = user;
        g_Password = kLobbyPassword;
        ASSERT_TRUE(ConnectToServer(std::string("registry") + TestServer::kHost, m_Registry->Port(), g_UserName,
                                    g_Password));
        CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
        ASSERT_TRUE(WaitUntil([&] {
            CRecordLock hold(movement);
            const bool greeted = movement.GoodDay;
            movement.GoodDay = false;
            return greeted;
        }));
        SwitchScreen("BootRoomScr", "", "");
    }

    // Main-loop passes until the condition holds (bounded).
    bool StepUntil(const std::function<bool()>& done)
    {
        return WaitUntil([&] {
            m_App->Step();
            return done();
        });
    }
    // Signs in and waits for the main panel with the message of the day.
    void EnterLobby(TestServer& lobby)
    {
        SignInToLobby(lobby);
        ASSERT_EQ(m_App->CurrentScreen(), "BootRoomScr");
        ASSERT_TRUE(StepUntil([&] { return Screen()->GetState() == 0; }));
    }

    CBootRoomScreen* Screen() const { return dynamic_cast<CBootRoomScreen*>(m_App->Object("BootRoomScr")); }
    // Looked up in the boot room itself: the common frame, registered before it, has objects
    // of the same names (QozBar, CManH, QuitBut, Help, Text).
    CScreenObject* Widget(const std::string& name) const
    {
        // Within the boot room: the login screen has objects of the same names ("QuitBut").
        CScreenObject* found = Screen()->FindChild(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string Text(const std::string& name) const { return *Widget(name)->GetText(); }
    bool Visible(const std::string& name) const { return Widget(name)->IsVisible(); }
    // The texts of a list box's cells, in order.
    std::vector<std::string> Cells(const std::string& list) const
    {
        std::vector<std::string> texts;
        CScreenObject* box = Widget(list);
        for (int i = 0; i < box->GetChildCount(); ++i) texts.push_back(*box->GetChild(i)->GetText());
        return texts;
    }
    // The message box's lines as sent, with the wrapping taken out again.
    std::vector<std::string> MessageLines() const
    {
        std::vector<std::string> lines = Cells("MotDList");
        for (std::string& line : lines) std::replace(line.begin(), line.end(), '\n', ' ');
        return lines;
    }
    uint32_t PlayColour(int look) const
    {
        return dynamic_cast<CSelectButton*>(Widget("PlayBut"))->GetColour(look).m_Value;
    }
    bool PlayDisabled() const { return dynamic_cast<CSelectButton*>(Widget("PlayBut"))->IsDisabled(); }
    std::string Label(const std::string& cycler) const
    {
        return *dynamic_cast<CListButton*>(Widget(cycler))->GetLabel()->GetText();
    }
    // A press and release in the middle of a visible widget, as the user makes it; the
    // events are handled at once, no frame runs.
    void Click(const std::string& name)
    {
        CScreenObject* object = Widget(name);
        ASSERT_TRUE(object->IsVisible()) << name;
        m_App->LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
    }
    void TypeInto(const std::string& box, const std::string& text)
    {
        Click(box);
        m_App->TypeText(text);
    }

    std::unique_ptr<AppHarness> m_App;
    std::unique_ptr<TestServer> m_Registry;
};

} // namespace
