#pragma once
// The mail screen on the scripted game world (manager 12, club 10, so the folder files are
// Data/m12t10w...), in UTC: entered online after the login chain, or offline on the same
// installation or on the shipped sample club (manager 5001, club 101: Data/m5001t101w...).
// Clicks go through the window as a user's would.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/keys.h"
#include "screens/competition/mail_screen.h"
#include "screens/login/login_globals.h"
#include "support/game_world.h"
#include "support/wait_until.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// One mail of a folder file, fields in the file's order.
std::string FolderMail(const std::string& from, const std::string& id, const std::string& msg,
                       const std::string& subject, const std::string& time, int number, int opened = 0,
                       const std::string& names = " ", const std::string& values = " ")
{
    return from + "~" + id + "~" + msg + "~" + from + "~" + subject + "~" + time + "~12~-1~-1~-1~" + names + "~" +
           values + "~" + std::to_string(number) + "~" + std::to_string(opened) + "~";
}

// A file of the game directory that the build assembles.
inline std::string GameFile(const std::string& path)
{
    std::ifstream in(std::string(TARNWICK_BINARY_DIR) + "/game/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files given, with the local copies that ship with the client where they hold none:
// manager 5001 "Alan Pryce" of club 101 "Tarnwick Rovers".
inline Files WithSampleClub(Files files)
{
    for (const char* file : {"Data/MYMANAGER.TXT", "Data/MYTEAM.TXT"})
        if (files.count(file) == 0) files[file] = GameFile(file);
    return files;
}

gameworld::GameWorld* MakeWorld(const std::map<std::string, std::string>& files)
{
    setenv("TZ", "UTC", 1);
    tzset();
    AppOptions options = gameworld::WorldOptions();
    for (const auto& [name, bytes] : files) options.files[name] = bytes;
    return new gameworld::GameWorld(options);
}

class MailWorld {
public:
    explicit MailWorld(const std::map<std::string, std::string>& files = {}) : m_World(MakeWorld(files)) {}

    bool LogIn(const std::function<void(testnet::TestScript&)>& more = {})
    {
        g_OfflineMode = 0;
        m_LoggedIn = m_World->LogIn(more);
        return m_LoggedIn;
    }
    // Works offline as a user does, with WORK OFFLINE on the login screen, so that the own
    // manager and club are read from the local copies in Data: the sample's (WithSampleClub),
    // or after LogIn those the home screen keeps as it is left online. The connection stays
    // open, so that a test still sees anything the client would send. Ends on the home screen.
    void WorkOffline()
    {
        if (m_LoggedIn) {
            Leave();
            SwitchScreen("LoginScr", "", "");
            App().Step();
        } else if (App().CurrentScreen() == "IntroScr") {
            App().PressKey(VK_ESCAPE);
            ASSERT_TRUE(StepUntil([&] { return App().CurrentScreen() != "IntroScr"; }));
        }
        ASSERT_EQ(App().CurrentScreen(), "LoginScr");
        Click(FindObject("LoginScr")->FindChild("offlineBut"));
        ASSERT_TRUE(StepUntil([&] { return App().CurrentScreen() == "HomeScr"; }));
        ASSERT_EQ(g_OfflineMode, 1);
    }

    // Unless told otherwise, waits as a user would for the wait box that entering opens (it
    // lies over the lists) to close.
    void Enter(bool waitForTheWaitBox = true)
    {
        SwitchScreen("EmailScr", "", "");
        ASSERT_TRUE(StepUntil([] { return GetCurrentScreenName() == "EmailScr"; }));
        if (waitForTheWaitBox) {
            ASSERT_TRUE(StepUntil([] { return !FindObject("Wait")->IsVisible(); }));
        }
        // Offline, the frame says so once; its OK button closes the notice.
        CScreenObject* notice = FindObject("Unpop");
        if (notice != nullptr && notice->IsVisible()) Click(FindObject("UNOK"));
    }
    void Leave()
    {
        SwitchScreen("HomeScr", "", "");
        ASSERT_TRUE(StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    }

    CEmailScreen& Screen() const { return *dynamic_cast<CEmailScreen*>(FindObject("EmailScr")); }
    CScreenObject* Own(const std::string& name) const { return Screen().FindChild(name); }
    std::string Text(const std::string& name) const
    {
        CScreenObject* object = Own(name);
        std::string* text = object != nullptr ? object->GetText() : nullptr;
        return text != nullptr ? *text : "<no text " + name + ">";
    }

    void Click(CScreenObject* object)
    {
        ASSERT_NE(object, nullptr);
        App().LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
        App().Step();
    }
    void Click(const std::string& name) { Click(Own(name)); }
    // A click on the subject cell of a mail's row, with Ctrl or Shift held when asked.
    void ClickRow(int number, int key = 0)
    {
        if (key != 0) App().KeyDown(key);
        Click(Cell(number, 3));
        if (key != 0) App().KeyUp(key);
    }
    // Column 0 to 3 of a mail's row.
    CScreenObject* Cell(int number, int column) const
    {
        CListBox* list = Screen().GetMessageList();
        const std::string name = std::to_string(number);
        int seen = 0;
        for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i)
            if (cell->GetName() == name && seen++ == column) return cell;
        return nullptr;
    }
    // Each row as "number date|sender|subject", top to bottom.
    Lines Rows() const
    {
        Lines rows;
        CListBox* list = Screen().GetMessageList();
        for (int i = 0; i + 3 < list->GetChildCount(); i += 4)
            rows.push_back(list->GetChild(i)->GetName() + " " + *list->GetChild(i + 1)->GetText() + "|" +
                           *list->GetChild(i + 2)->GetText() + "|" + *list->GetChild(i + 3)->GetText());
        return rows;
    }
    // List numbers of a folder, in its order, with "*" after a selected one.
    Lines Numbers(int folder) const
    {
        Lines numbers;
        for (const CMailRecord& mail : Screen().GetFolder(folder))
            numbers.push_back(std::to_string(mail.ListNumber) + (mail.Selected ? "*" : ""));
        return numbers;
    }
    std::string MailText() const
    {
        auto* body = dynamic_cast<CTextObject*>(Screen().GetTextList()->FindChild("EmailTxt"));
        return body != nullptr ? body->GetCommittedText() : "<no mail text>";
    }
    // Whether the object's box on the back buffer holds white (the font's white is not quite
    // 0xFFFFFF): no other colour of the message list comes near it.
    bool HasWhiteInk(CScreenObject* object) const
    {
        if (object == nullptr) return false;
        for (int y = object->GetY(); y < object->GetY() + object->GetHeight(); ++y)
            for (int x = object->GetX(); x < object->GetX() + object->GetWidth(); ++x)
                if (const uint32_t p = App().BackBufferPixel(x, y).m_Value;
                    (p & 0xFF) >= 0xF0 && ((p >> 8) & 0xFF) >= 0xF0 && ((p >> 16) & 0xFF) >= 0xF0)
                    return true;
        return false;
    }
    // The file button takes clicks and shows its caption in the font's own white.
    bool FileButtonEnabled() const
    {
        auto* button = dynamic_cast<CSelectButton*>(Own("FileButt"));
        return !button->IsDisabled() && button->GetColour(0).m_Value == 0x00000000u;
    }
    bool FileButtonGreyed() const
    {
        auto* button = dynamic_cast<CSelectButton*>(Own("FileButt"));
        return button->IsDisabled() && button->GetColour(0).m_Value == 0xFF808080u;
    }

    // Lines the server received since the mark, keep-alive pings left out.
    Lines SentSince(size_t mark) const
    {
        Lines lines;
        for (const std::string& line : m_World->LinesSince(mark))
            if (line.rfind("@PING", 0) != 0) lines.push_back(line);
        return lines;
    }
    // Everything sent since the mark, up to a marker line sent now.
    Lines SentUntilNow(size_t mark)
    {
        // A marker of its own each time, so that an earlier one cannot end the wait.
        const std::string marker = "MARK" + std::to_string(++m_Markers);
        SendToServer(marker);
        EXPECT_TRUE(Server().WaitForLine(marker));
        Lines lines = SentSince(mark);
        if (!lines.empty() && lines.back() == marker) lines.pop_back();
        return lines;
    }

    std::filesystem::path DataFile(const std::string& leaf) const { return App().InstallDir() / "Data" / leaf; }
    std::string ReadData(const std::string& leaf) const
    {
        std::ifstream in(DataFile(leaf), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    bool StepUntil(const std::function<bool()>& done) { return m_World->StepUntil(done); }
    size_t Mark() const { return m_World->Mark(); }
    AppHarness& App() const { return m_World->App(); }
    testnet::TestServer& Server() const { return m_World->Server(); }

private:
    std::unique_ptr<gameworld::GameWorld> m_World;
    bool m_LoggedIn = false;
    int m_Markers = 0;
};

} // namespace
