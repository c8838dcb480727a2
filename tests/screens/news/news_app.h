#pragma once
// The headless client on the news screen: the cups harness (login chain of club 101, the clock
// and the time zone of the test's choice) with the news layout in the install directory.
#include "../cups/cups_app.h"
#include "screens/competition/news_box.h"
#include "screens/competition/news_screen.h"

#include <filesystem>
#include <fstream>

namespace {

class NewsApp : public CupsApp {
public:
    // Wednesday 9 October 2002, 10:00 UTC.
    explicit NewsApp(time_t now = 1034157600) : CupsApp("UTC", now)
    {
        const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
        WriteFile("Layout/NewsScr.TXT", ReadFileBytes(game + "Layout/NewsScr.TXT"));
    }

    // Logs in as the manager of club 101 in that division.
    void LogIn(const std::string& division = "D1") { Online(CupsLoginChain(division)); }

    void WriteFile(const std::string& relative, const std::string& bytes)
    {
        std::ofstream out(App().InstallDir() / relative, std::ios::binary);
        out << bytes;
    }
    std::string ReadFile(const std::string& relative) { return ReadFileBytes((App().InstallDir() / relative).string()); }
    bool HasFile(const std::string& relative) { return std::filesystem::exists(App().InstallDir() / relative); }

    CNewsScreen* News() const { return dynamic_cast<CNewsScreen*>(FindObject("NewsScr")); }

    // What a page's list shows: each story box's title, or the placeholder texts.
    std::vector<std::string> Page(int page) const
    {
        std::vector<std::string> shown;
        CListBox* list = News()->GetPageList(page);
        for (int i = 0; CScreenObject* child = list->GetChild(i); ++i) {
            if (dynamic_cast<CNewsBox*>(child) != nullptr) {
                shown.push_back(*child->FindChild(child->GetName() + "HDR")->GetText());
            } else if (std::string* text = child->GetText(); text != nullptr && !text->empty()) {
                shown.push_back(*text);
            }
        }
        return shown;
    }
    CNewsBox* Box(int page, int index) const
    {
        return dynamic_cast<CNewsBox*>(News()->GetPageList(page)->GetChild(index));
    }

    // A NEWS line as the server sends it.
    void PushStory(const std::string& division, const std::string& title, const std::string& msg = "Story text.",
                   const std::string& time = "1034150000")
    {
        Server().Push("NEWS|CATEGORY=LEAGUE|DIVISION=" + division + "|MSG=" + msg + "|PRIORITY=2|TIME=" + time +
                      "|TITLE=" + title);
    }
    // Waits until the network thread has stored this many stories.
    bool WaitForStored(size_t count)
    {
        return WaitForStore(GetUserData()->News, [count](CNewsData& news) { return news.Rows.size() == count; });
    }
    size_t Stored()
    {
        CRecordLock hold(GetUserData()->News);
        return GetUserData()->News.Rows.size();
    }
};

} // namespace
