// The home screen's frame: the directory of managers, the stadium, the transfer, bid and
// history rows, the next match and the panels, each taken from the store as it arrives.
#include "screens/club/home_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/shared/money_text.h"
#include "screens/shared/next_match_alert.h"
#include "screens/shared/shirt_picture.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>

namespace {

constexpr uint32_t kBlack = 0x00000000u;
constexpr uint32_t kDirectoryInk = 0xFF102040u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// found is true only when GetPlayerName returns 0. An empty first name gives the second alone: ""
// and "Smith" give "Smith", while "John" and "Smith" give "John Smith".
std::string PlayerText(const std::string& id, bool& found)
{
    std::string first, second;
    found = GetPlayerName(StringToInt(id), first, second) == 0;
    return first.empty() ? second : first + " " + second;
}

// GetTeamName's result is not checked; the name is returned as the call leaves it.
std::string ClubText(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// The text becomes part of a picture name, "history\" plus this; any other status gives just
// "history\".
std::string StatusText(const std::string& status)
{
    if (status == "CLUB") return "club considering";
    if (status == "PLAYER") return "player considering";
    if (status == "BID") return "bid made";
    return "";
}

// The player, club and value cells of a transfer or bid row; the status cell goes between
// the club and the value when given.
void AddTransferCells(CListBox* list, const std::string& side, int row, const std::string& player,
                      const std::string& club, const std::string& value,
                      const std::string* status)
{
    // Cell names are a letter, the side and the row, e.g. side "In" and row 2 give "nIn2", "tIn2"
    // and "vIn2".
    const std::string number = IntToString(row);
    bool found = false;
    auto* name = new CMenuText("n" + side + number, PlayerText(player, found), 100, 20,
                               CColour(kBlack), "history\\bar1");
    // Only a player whose name was found gets a PLYR command, so an unknown player's cell does
    // nothing when picked.
    if (found) name->SetCommandId("PLYR=" + player);
    auto* team = new CMenuText("t" + side + number, ClubText(club), 100, 20, CColour(kBlack),
                               "history\\bar2");
    team->SetCommandId("TEAM=" + club);
    list->AddChild(name);
    list->AddChild(team);
    // With a status the row has four cells; without one, three, matching the column counts of the
    // lists.
    if (status != nullptr)
        list->AddChild(new CMenuText("s" + side + number, "", 100, 20, CColour(kBlack),
                                     "history\\" + StatusText(*status)));
    list->AddChild(new CMenuText("v" + side + number, TransferValueText(value), 100, 20,
                                 CColour(kWhite), "history\\bar3"));
}

// Checked in order, so an engaged manager shows engaged even when he is the call partner, and the
// partner shows waiting even when online.
const char* CallIcon(const std::string& id, const std::string& presence,
                     const std::unordered_set<std::string>& online)
{
    if (presence.find('+') != std::string::npos) return "home\\chatengaged";
    if (id == g_CallPartner) return "home\\chatwait";
    if (online.count(id) != 0) return "home\\chatcall";
    return "home\\chatoffline";
}

} // namespace

// Order matters here. TakeTransferHistory returns how many rows it took, and TakeBids numbers its
// rows from there: 3 transfer rows this frame make the first bid row 3. RefreshBids runs before
// TakeBids, so a cleared pending list gets only rows taken after it.
void CHomeScreen::Update()
{
    CScreen::Update();
    RebuildDirectory();
    TakeStadium();
    const int row = TakeTransferHistory();
    RefreshBids();
    TakeBids(row);
    TakeHistory();
    TakeNextMatch();
    RefreshPanels();
}

void CHomeScreen::RebuildDirectory()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CGeneralData& general = GetUserData()->General;
    {
        CRecordLock hold(general);
        // Nothing is rebuilt unless SetWhoChanged has run since the last rebuild.
        if (!general.WhoChanged) return;
    }
    std::string ownId;
    {
        CManagerData* me = GetMyManager();
        CRecordLock hold(*me);
        ownId = me->ID;
    }
    std::unordered_set<std::string> online; // a set: every row asks it
    {
        CRecordLock hold(general);
        // The list snapshot and clearing the flag share one lock, so a change raised after this
        // point triggers a fresh rebuild.
        m_DirectoryIds = m_DirectoryMode == 1 ? general.AllManagers : general.OnlineManagers;
        online.insert(general.OnlineManagers.begin(), general.OnlineManagers.end());
        general.WhoChanged = false;
    }
    m_OnlineList->DeleteChildren();
    DisableRedraw();
    // Once one wait has run out the server is not answering: the rest only look.
    bool waitRanOut = false;
    for (const std::string& id : m_DirectoryIds) {
        // Empty IDs, "0" and the own manager get no row.
        if (id.empty() || id == "0" || id == ownId) continue;
        AddDirectoryRow(id, online, waitRanOut);
    }
    m_OnlineList->Arrange(0, 0);
    EnableRedraw();
    m_OnlineList->Redraw();
}

void CHomeScreen::AddDirectoryRow(const std::string& id, const std::unordered_set<std::string>& online,
                                  bool& waitRanOut)
{
    // After a first timeout, later rows only look up what is already held instead of waiting. A
    // placeholder marks the timeout; nullptr means the manager is unknown, and either way no row
    // is added.
    CManagerData* manager = waitRanOut ? FindManager(id) : WaitForManager(id);
    if (manager == PlaceholderManager()) {
        waitRanOut = true;
        return;
    }
    if (manager == nullptr) return;
    std::string name, clubId, presence;
    {
        CRecordLock hold(*manager);
        name = manager->NAME;
        clubId = manager->TEAM;
        presence = manager->ChatState;
    }
    std::string clubName, nationality;
    // With no club ID, or "0", the name and nationality stay empty for the shirt picture.
    if (!clubId.empty() && clubId != "0") {
        CTeamData* club = waitRanOut ? FindTeam(clubId) : WaitForTeam(clubId);
        // A club wait that runs out still adds the row, without club name, but stops further
        // waits.
        if (club == PlaceholderTeam()) {
            waitRanOut = true;
        } else if (club != nullptr) {
            CRecordLock hold(*club);
            clubName = club->NAME;
            nationality = club->NATIONALITY;
        }
    }

    auto* shirt = new CStaticGraphic("GCrap", ShirtPictureName(nationality, clubName, "_Home"), 0, 0);
    shirt->SetCommandId("TEAM=" + clubId);
    // Dark ink: the sheet's own white would stand on the list's light back unread.
    auto* text = new CTextObject("OLManNme", name + "{B}\n" + clubName, "mbRoman14",
                                 CColour(kBlack), CColour(kDirectoryInk), 0, 0, 153, 30, false, "");
    text->WrapText(0, "", 0);
    text->SetStyle(0, false, false, false);
    text->SetCommandId("TEAM=" + clubId);
    // The manager's ID rides in the "Call" and "Email" names, which HandleEvent reads back.
    auto* call = new CStaticGraphic("Call" + id, "", 0, 0);
    call->SetGraphic(CallIcon(id, presence, online));
    m_OnlineList->AddChild(shirt);
    m_OnlineList->AddChild(text);
    m_OnlineList->AddChild(new CStaticGraphic("Email" + id, "home\\email", 0, 0));
    m_OnlineList->AddChild(call);
}

void CHomeScreen::TakeStadium()
{
    CStadiumRecord stadium;
    // One stadium row is taken a frame, and only when one is waiting.
    if (!TakeFirstRow(GetUserData()->Stadium, stadium)) return;
    SendEvent("STADIUM", "NAME=" + stadium.NAME);
    SendEvent("STADIUM", "CAPACITY=" + CountInThousands(stadium.CAPACITY));
}

int CHomeScreen::TakeTransferHistory()
{
    int row = 0;
    CTransferHistoryRecord record;
    // Every waiting transfer row is taken; TYPE "+" goes to the in list, anything else to the out
    // list.
    while (TakeFirstRow(GetUserData()->TransferHistory, record)) {
        const bool in = record.TYPE == "+";
        CListBox* list = in ? m_TransInList : m_TransOutList;
        AddTransferCells(list, in ? "In" : "Out", row, record.PLAYER, record.TEAM, record.VALUE,
                         nullptr);
        list->Arrange(0, 0);
        list->Redraw();
        ++row;
    }
    return row;
}

void CHomeScreen::RefreshBids()
{
    // Runs only after a withdrawal set the flag, and clears it at once so the request goes out a
    // single time.
    if (!m_RefreshBids) return;
    m_RefreshBids = false;
    m_PendingInList->DeleteChildren();
    m_PendingOutList->DeleteChildren();
    m_PendingInList->Redraw();
    m_PendingOutList->Redraw();
    SendToServer("GETTRANSFERBIDS");
}

void CHomeScreen::TakeBids(int row)
{
    CTransferBidRecord record;
    while (TakeFirstRow(GetUserData()->TransferBid, record)) {
        const bool in = record.TYPE == "+";
        CListBox* list = in ? m_PendingInList : m_PendingOutList;
        AddTransferCells(list, in ? "In" : "Out", row, record.PLAYER, record.TEAM, record.VALUE,
                         &record.STATUS);
        // Bids in get a CANCEL button whose name carries the bid ID for a withdrawal; bids out get
        // a blank filler that keeps the five columns aligned.
        if (in)
            list->AddChild(new CSelectButton("cOut" + record.ID, "CANCEL", GetFont("mbRoman14"), 0,
                                             0, "generic\\MainMenuButton"));
        else
            list->AddChild(new CTextObject("BLAH", "", "mbRoman14", CColour(kBlack),
                                           CColour(kBlack), 0, 0, 10, 10, false, ""));
        list->Arrange(0, 0);
        list->Redraw();
        ++row;
    }
}

void CHomeScreen::TakeHistory()
{
    CHistoryRecord record;
    while (TakeFirstRow(GetUserData()->History, record)) {
        // Season 1 fills row 0. The subtraction is done as long long and clamped, so a huge season
        // does not overflow; season 0 or below is skipped.
        const int row = ClampToInt(StringToInt(record.SEASON) - 1LL);
        if (row < 0) continue;
        const std::string texts[5] = {record.DIVISION + " - " + record.POSITION, record.EN,
                                      record.LC, record.EU, record.CL};
        for (int column = 0; column < 5; ++column)
            SendEvent(kHistoryColumns[column] + IntToString(row), "ChangeText=" + texts[column]);
        // Any season that arrives hides the "no history" note.
        m_HistoryNote->HideAndRedraw();
    }
}

void CHomeScreen::TakeNextMatch()
{
    CNextRecord next;
    if (!TakeFirstRow(GetUserData()->Next, next)) return;
    g_TeamSubmitted = next.SUBMITTED;
    g_NextMatchAlertTime = NextMatchAlertTime(next.TIME, g_ServerTime);
}

void CHomeScreen::RefreshPanels()
{
    CServerList<CManagerData>& managers = GetUserData()->ManagerList;
    {
        CRecordLock hold(managers);
        // Reads and clears the flag under one lock, so each new manager data triggers one refresh.
        if (!managers.NewManager) return;
        managers.NewManager = false;
    }
    SendPanelNumbers(CopyUnderLock(*GetMyManager()), CopyUnderLock(*GetMyTeam()));
}

// The manager's numbers are sent as stored; the club's four money values pass through
// FormatThousands first.
void CHomeScreen::SendPanelNumbers(const CManagerData& manager, const CTeamData& team)
{
    SendEvent("MANAGER", "POINTS=" + manager.POINTS);
    SendEvent("MANAGER", "PLAYED=" + manager.PLAYED);
    SendEvent("MANAGER", "WON=" + manager.WON);
    SendEvent("MANAGER", "LOST=" + manager.LOST);
    SendEvent("MANAGER", "DRAWN=" + manager.DRAWN);
    SendEvent("MANAGER", "FOR=" + manager.FOR);
    SendEvent("MANAGER", "AGAINST=" + manager.AGAINST);
    SendEvent("TEAM", "TRANSFER_BUDGET=" + FormatThousands(team.TRANSFER_BUDGET));
    SendEvent("TEAM", "INITIAL_BUDGET=" + FormatThousands(team.INITIAL_BUDGET));
    SendEvent("TEAM", "HIGHEST_IN=" + FormatThousands(team.HIGHEST_IN));
    SendEvent("TEAM", "HIGHEST_OUT=" + FormatThousands(team.HIGHEST_OUT));
}
