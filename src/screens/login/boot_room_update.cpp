// The lobby's per-frame look at the meta server's replies, and the message box they fill.
#include "screens/login/boot_room_screen.h"

#include "data/lookup.h"
#include "data/user_data.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

#include <algorithm>

namespace {

// kClear and kWhite are shared by the notice row and the message-of-the-day lines.
constexpr CColour kClear(0x00000000u);
constexpr CColour kWhite(0xFFFFFFFFu);

// Converts the club id text with StringToInt and returns whatever GetTeamName leaves in the
// string.
std::string TeamName(const std::string& clubId)
{
    std::string name;
    GetTeamName(StringToInt(clubId), name);
    return name;
}

} // namespace

// Adds five children in all: the wide notice and four narrow empty texts. A result row also adds
// five (four cells and an INFO button), so the list arranges the notice as one row.
void AddBootRoomNoticeRow(CListBox* list, const std::string& text)
{
    auto* notice = new CTextObject("NoWorlds", text, "mbRoman16", kClear, kWhite, 0, 0, 754, 50, false, "");
    notice->SetStyle(2, false, false, false);
    list->AddChild(notice);
    for (int i = 0; i < 4; ++i)
        list->AddChild(new CTextObject("BLAH", "", "mbRoman16", kClear, kClear, 0, 0, 10, 50, false, ""));
}

// Runs once a frame, in this order. When CheckRedirect, CheckHello or CheckGreeting returns true,
// every check after it waits for the next frame.
void CBootRoomScreen::Update()
{
    CScreen::Update();
    // A pending return to the login screen comes before any server reply this frame.
    if (m_leaveForLogin) {
        m_leaveForLogin = false;
        SwitchScreen("LoginScr", "", "");
        return;
    }
    if (CheckRedirect()) return;
    CheckRedirectOverdue();
    CheckManagerInfo();
    CheckLevels();
    CheckDivisions();
    CheckCalendars();
    CheckSearchRows();
    if (CheckHello()) return;
    CheckAckOrError();
    if (CheckGreeting()) return;
    CheckJoinResult();
    CheckMessageOfTheDay();
}

void CBootRoomScreen::CheckManagerInfo()
{
    CMetaManagerInfoData& info = GetUserData()->MetaManagerInfo;
    // The record is copied and the flag cleared under one lock, so a reply stored after that sets
    // the flag again and is picked up next frame. The Play button's look is then set with redraw
    // off and drawn once.
    if (!BootRoomArrived(info)) return;
    {
        CRecordLock hold(info);
        m_managerInfo = info.Record;
        info.Arrived = false;
    }
    DisableRedraw();
    SetPlayButtonLook();
    EnableRedraw();
    m_PlayBut->Redraw();
}

void CBootRoomScreen::CheckLevels()
{
    CMetaAvailableLayersData& levels = GetUserData()->MetaAvailableLayers;
    if (!BootRoomArrived(levels)) return;
    {
        CRecordLock hold(levels);
        m_levelCodes = levels.Record.PYRA;
        levels.Arrived = false;
    }
    // Unlike the division and calendar lists, the level list gets no leading ANY entry. The first
    // character of the built text is dropped, and an empty text is left as it is.
    std::string options = BootRoomCodeOptions(m_levelCodes, g_LevelNames);
    if (!options.empty()) options.erase(0, 1);
    m_SLbut->SetOptions(options, 0);
}

void CBootRoomScreen::CheckDivisions()
{
    CMetaAvailableDivisionsData& divisions = GetUserData()->MetaAvailableDivisions;
    if (!BootRoomArrived(divisions)) return;
    {
        CRecordLock hold(divisions);
        m_divisionCodes = divisions.Division;
        divisions.Arrived = false;
    }
    // Division choices start with an ANY entry whose code is -1, ahead of the codes the server
    // offered.
    m_SDbut->SetOptions("ANY,-1," + BootRoomCodeOptions(m_divisionCodes, g_DivisionNames), 0);
}

void CBootRoomScreen::CheckCalendars()
{
    CMetaAvailableCalendarsData& calendars = GetUserData()->MetaAvailableCalendars;
    if (!BootRoomArrived(calendars)) return;
    {
        CRecordLock hold(calendars);
        m_calendarCodes = calendars.Record.CAL;
        m_calendarNames = calendars.Record.CAN;
        calendars.Arrived = false;
    }
    // Calendar codes and names are copied in the same lock and handed to BootRoomCalendarOptions
    // together; ANY,-1 leads, as for divisions.
    m_STbut->SetOptions("ANY,-1," + BootRoomCalendarOptions(m_calendarCodes, m_calendarNames), 0);
}

// Moves at most one waiting row per frame into m_searchResults, with its budget, position,
// division and popularity turned into display text. The end of a search is looked at only once the
// queue is empty, so every row received before it is in the list when it is sorted and laid out.
void CBootRoomScreen::CheckSearchRows()
{
    CUserData* store = GetUserData();
    CMetaClubSearchResultData& rows = store->MetaClubSearchResult;
    bool waiting;
    {
        CRecordLock hold(rows);
        waiting = !rows.Rows.empty();
    }
    if (waiting) {
        CMetaClubSearchResultRecord row;
        {
            CRecordLock hold(rows);
            row = rows.Rows.front();
            rows.Rows.pop_front();
        }
        row.BUDG = BootRoomBudgetText(row.BUDG);
        row.Position = BootRoomPositionText(row.Position);
        row.Division = BootRoomDivisionText(row.Division);
        row.POP = BootRoomPopularityDigit(row.POP);
        m_searchResults.push_back(row);
        if (!m_searching) {
            // A row after the end of the search: lay the list out again with it.
            CRecordLock hold(store->MetaClubSearchEnd);
            store->MetaClubSearchEnd.Arrived = true;
        }
        return;
    }
    CMetaClubSearchEndData& end = store->MetaClubSearchEnd;
    if (!BootRoomArrived(end)) return;
    // From here on, a row that still arrives takes the re-lay-out branch above.
    m_searching = false;
    {
        CRecordLock hold(end);
        end.Arrived = false;
    }
    // Stable: equal divisions keep the order the server sent them in.
    m_searchResults.sort([](const CMetaClubSearchResultRecord& a, const CMetaClubSearchResultRecord& b) {
        return a.Division < b.Division;
    });
    LayOutResults();
}

// Rebuilds the list from nothing and shows at most the first five results. Each result gets four
// picture-backed cells and an INFO button whose name carries the world id and club id joined by
// "|".
void CBootRoomScreen::LayOutResults()
{
    m_Available->DeleteChildren();
    if (m_searchResults.empty()) AddBootRoomNoticeRow(m_Available, "No clubs found");
    int r = 0;
    for (const CMetaClubSearchResultRecord& row : m_searchResults) {
        if (r == 5) break;
        const std::string name = IntToString(r);
        const auto cell = [&](const std::string& caption, int height, const std::string& picture) {
            m_Available->AddChild(new CMenuText(name, caption, 32, height, kClear, picture));
        };
        std::string level;
        // A level code missing from g_LevelNames leaves the level cell empty.
        if (auto found = g_LevelNames.find(row.PYRA); found != g_LevelNames.end()) level = found->second;
        cell(TeamName(row.CLID), 26, "bootroom\\strip1");
        cell(row.WDNO, 26, "bootroom\\strip2");
        // The popularity digit picks the strip picture; this cell has no caption.
        cell("", 29, "bootroom\\strip3_" + row.POP);
        cell(level, 29, "bootroom\\strip4");
        auto* info = new CSelectButton("WorldInfo" + row.WDID + "|" + row.CLID, "INFO", GetFont("mbRoman14"), 400,
                                       300, "generic\\nographic");
        info->SetGraphic("generic\\MainMenuButton");
        info->SetHelpText("View the match statistics from the selected match");
        m_Available->AddChild(info);
        ++r;
    }
    m_Available->Arrange(0, 3);
    m_Available->Redraw();
}

// Splits the message at "^" and appends each non-empty part as its own line to whatever the box
// already holds. It then titles the box and shows it with the manager status.
void CBootRoomScreen::CheckMessageOfTheDay()
{
    CMetaMessageOTDayData& motd = GetUserData()->MetaMOTD;
    std::string message;
    {
        CRecordLock hold(motd);
        if (motd.Rows.empty()) return;
    }
    {
        CRecordLock hold(motd);
        message = motd.Rows.front();
        motd.Rows.pop_front();
    }
    CTokenizer parts(message, "^");
    const int count = parts.CountTokens();
    for (int i = 0; i < count; ++i)
        if (std::string part = parts.TokenAt(i); !part.empty()) AddMessageLine(part);
    DisableRedraw();
    m_MotDList->Arrange(0, 0);
    TitleMessageBox("Message of the Day");
    EnableRedraw();
    m_state = 0;
    ShowManagerStatus();
    ShowMessageBox();
}

void CBootRoomScreen::AddMessageLine(const std::string& text)
{
    // Created at a fixed size, then set to 340 by 30; the list's Arrange positions it.
    auto* line = new CTextObject("sNewMOTD", text, "mbRoman18", kClear, kWhite, 100, 100, 100, 30, false, "");
    line->SetColour(kClear);
    line->SetHeight(30);
    line->SetWidth(340);
    line->SetStyle(0, false, true, false);
    m_MotDList->AddChild(line);
}

// Unlike CheckMessageOfTheDay, this replaces the box's contents with one line.
void CBootRoomScreen::FillMessageBox(const std::string& text)
{
    m_MotDList->DeleteChildren();
    AddMessageLine(text);
    m_MotDList->Arrange(0, 0);
}

void CBootRoomScreen::ShowMessageBox()
{
    m_MotD->ShowAndRedraw();
}

void CBootRoomScreen::TitleMessageBox(const std::string& title)
{
    // The title reaches the box's title widget through a ChangeText= event, not a direct call.
    SendEvent("MotdBoxName", "ChangeText=" + title);
}
