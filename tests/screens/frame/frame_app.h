#pragma once
// The headless client with the built game directory's archive and the frame's layout, on an
// in-game screen: online after the login chain on the scripted test server, or offline on the
// sample club. Every test of the frame runs in its own process (one client per process).
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/keys.h"
#include "platform/offline.h"
#include "screens/frame/common_screen.h"
#include "screens/login/login_globals.h"
#include "support/app_harness.h"
#include "support/bare_screen.h"
#include "support/file_bytes.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

AppOptions FrameAppOptions(const std::string& model = "Retail")
{
    AppOptions options;
    options.model = model;
    options.loadingPicture = false;
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
    options.files["WADFILE000.WAD"] = ReadFileBytes(game + "WADFILE000.WAD");
    options.files["WADFILEDL000.WAD"] = ReadFileBytes(game + "WADFILEDL000.WAD");
    options.files["Layout/CommonScr.TXT"] = ReadFileBytes(game + "Layout/CommonScr.TXT");
    options.files["Data/TEAMID.TXT"] = ReadFileBytes(game + "Data/TEAMID.TXT");
    return options;
}

// What WORK OFFLINE needs, as the game directory ships it: the login screen's layout and the
// sample club's local copies. A file the options already hold is the test's own and stays.
AppOptions WithWorkOfflineFiles(AppOptions options)
{
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
    for (const char* file : {"Layout/LoginScr.TXT", "Data/MYMANAGER.TXT", "Data/MYTEAM.TXT"})
        if (options.files.count(file) == 0) options.files[file] = ReadFileBytes(game + file);
    return options;
}

// The login chain of a game server whose manager "Boss" runs club 7, whose name the test
// chooses; then whatever the test appends.
testnet::TestScript FrameLoginChain(const std::string& clubName = "Tarnwick Rovers")
{
    return testnet::LoginDialogue{.user = "", .password = "pw"}
        .Build()
        .Send("INIT|MANAGER=m1|TEAM=7|WORLD=Tarn|TIME=5000|VERSION=3")
        .Expect("GETMANAGER|ID=m1")
        .Send("MANAGER|ID=m1|TEAM=7|NAME=Boss")
        .Expect("GETTEAM|ID=7")
        .Send("TEAM|ID=7|MANAGER=m1|NAME=" + clubName + "|NATIONALITY=EN|DIVISION=D1|PLAYERS=");
}

class FrameApp {
public:
    explicit FrameApp(const AppOptions& options = FrameAppOptions()) : m_App(WithWorkOfflineFiles(options))
    {
        m_Frame = dynamic_cast<CCommonScreen*>(FindObject("CommonScr"));
        RegisterBareScreen();
    }
    ~FrameApp()
    {
        DisconnectFromServer();
        SetWaitLimitForTests(30000);
    }

    // Logs in on a fresh scripted server and enters the home screen.
    void Online(const testnet::TestScript& script = FrameLoginChain())
    {
        g_OfflineMode = 0;
        g_UserName = "Fred";
        CUserData* store = GetUserData();
        store->General.Lock();
        store->General.MyManager = nullptr;
        store->General.MyTeam = nullptr;
        store->General.Unlock();
        store->TeamList.Clear();
        store->ManagerList.Clear();
        m_Server = std::make_unique<testnet::TestServer>(script);
        InitServerComms();
        ASSERT_TRUE(ConnectToServer(testnet::TestServer::kHost, m_Server->Port(), "fred", "pw"));
        ASSERT_NE(GetMyTeam(), PlaceholderTeam()) << "the login chain did not store the club";
        Enter("HomeScr");
    }

    // Works offline as a user does, with WORK OFFLINE on the login screen, so that the own
    // manager and club are read from the local copies in the game directory: the shipped
    // sample (manager 5001 "Alan Pryce" of club 101 "Tarnwick Rovers"), or what the home
    // screen wrote when it was last left online. Ends on the home screen.
    void Offline()
    {
        if (m_App.CurrentScreen() == "IntroScr") {
            m_App.PressKey(VK_ESCAPE);
            ASSERT_TRUE(StepUntil([&] { return m_App.CurrentScreen() != "IntroScr"; }));
        } else if (m_App.CurrentScreen() != "LoginScr") {
            // In the game: back at the login screen as after a quit that no lobby answered.
            DisconnectFromServer();
            Enter("LoginScr");
        }
        ASSERT_EQ(m_App.CurrentScreen(), "LoginScr");
        Click("offlineBut");
        ASSERT_TRUE(StepUntil([&] { return m_App.CurrentScreen() == "HomeScr"; }));
        ASSERT_EQ(g_OfflineMode, 1);
    }

    void Enter(const std::string& screen)
    {
        SwitchScreen(screen, "", "");
        m_App.Step();
    }

    // A left click in the middle of an object, delivered by the next pass; true when that
    // pass asked the program to end.
    bool Click(const std::string& name)
    {
        int x = 0, y = 0;
        if (!Middle(name, x, y)) return false;
        m_App.LeftClick(x, y);
        return m_App.Step();
    }
    void RightClick(const std::string& name)
    {
        int x = 0, y = 0;
        if (!Middle(name, x, y)) return;
        m_App.RightClick(x, y);
        m_App.Step();
    }
    // A press without the release.
    void Press(const std::string& name)
    {
        int x = 0, y = 0;
        if (!Middle(name, x, y)) return;
        m_App.MouseMove(x, y);
        m_App.LeftDown();
        m_App.Step();
    }

    // Waits until the network thread has stored what the test pushed.
    template <class Record, class Look>
    static bool WaitForStore(Record& record, Look look)
    {
        return WaitUntil([&] {
            record.Lock();
            const bool done = look(record);
            record.Unlock();
            return done;
        });
    }

    // Steps main-loop passes until `done` holds (bounded).
    bool StepUntil(const std::function<bool()>& done)
    {
        return WaitUntil([&] {
            m_App.Step();
            return done();
        });
    }

    bool Visible(const std::string& name) const
    {
        CScreenObject* object = m_App.Object(name);
        return object != nullptr && object->IsVisible();
    }
    std::string Text(const std::string& name) const
    {
        auto* text = dynamic_cast<CTextObject*>(m_App.Object(name));
        return text != nullptr ? *text->GetText() : "<no text object " + name + ">";
    }
    std::string Picture(const std::string& name) const
    {
        auto* picture = dynamic_cast<CStaticGraphic*>(m_App.Object(name));
        return picture != nullptr ? picture->GetGraphicName() : "<no picture " + name + ">";
    }
    bool Greyed(const std::string& name) const
    {
        auto* button = dynamic_cast<CSelectButton*>(m_App.Object(name));
        return button != nullptr && button->IsDisabled() && button->GetColour(0).m_Value == 0xFF808080u;
    }
    bool Normal(const std::string& name) const
    {
        auto* button = dynamic_cast<CSelectButton*>(m_App.Object(name));
        return button != nullptr && !button->IsDisabled() && button->GetColour(0).m_Value == 0x00000000u &&
               button->GetColour(1).m_Value == 0xFFFFFFFFu;
    }

    AppHarness& App() { return m_App; }
    CCommonScreen& Frame() { return *m_Frame; }
    testnet::TestServer& Server() { return *m_Server; }

private:
    bool Middle(const std::string& name, int& x, int& y) const
    {
        CScreenObject* object = m_App.Object(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return false;
        x = object->GetX() + object->GetWidth() / 2;
        y = object->GetY() + object->GetHeight() / 2;
        return true;
    }

    AppHarness m_App;
    CCommonScreen* m_Frame = nullptr;
    std::unique_ptr<testnet::TestServer> m_Server;
};

} // namespace
