/*
 * Holds the substitution state that every instance shares and builds the pop-up. It has a line-up
 * list, a bench list, submit and discard buttons, and a label that carries the held player's name.
 * Setup loads squad ids and line-up status letters from the own club and resets pairs and order.
 * Show clears the lists and the same state, so Setup has to follow it. FillRows rebuilds all
 * sixteen rows through AddRow, whose cells are named by row number so that clicks reach
 * HandleEvent as that number.
 */
#include "screens/match/substitute_screen.h"

#include "data/accessors.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/club/formations.h"
#include "screens/shared/list_cells.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

// The starting values are the reset state: every pair slot free, every bench row available, and
// the line-up in its natural order.
int g_SubsIn[5] = {-1, -1, -1, -1, -1};
int g_SubsOut[5] = {-1, -1, -1, -1, -1};
unsigned char g_SubsOrderChanged = 0;
unsigned char g_SubsBenchAvailable[5] = {1, 1, 1, 1, 1};
int g_SubsOrder[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
std::string g_SubsLineup[11];

namespace {

// A negative or out-of-range index gives an empty word.
std::string WordAt(const std::vector<std::string>& words, int n)
{
    return n >= 0 && static_cast<size_t>(n) < words.size() ? words[static_cast<size_t>(n)] : std::string();
}

// A place fits a player whose POSITION names it; a central midfield place also takes a player
// who is only an attacking or only a defensive midfielder.
bool Fits(const std::string& code, const std::string& position)
{
    // Only a POSITION that is exactly "AM" or "DM" passes this test, so "AM DM" for a "CM" place
    // fails unless one of its words is "CM".
    if (code == "CM" && (position == "AM" || position == "DM")) return true;
    for (const std::string& word : SplitWords(position))
        if (word == code) return true;
    return false;
}

} // namespace

CSubstituteScreen::CSubstituteScreen() : CPopUp("SubstituteScr")
{
    AddChild(new CStaticGraphic("SubsPopUpBox", "", 0, 0));
    // AddRow adds three cells per row to each of these lists.
    m_TeamList = new CTableListBox("SubsPopUpTeamList", "", 3, CColour(0x00000000u));
    AddChild(m_TeamList);
    m_SubsList = new CTableListBox("SubsPopUpSubsList", "", 3, CColour(0x00000000u));
    AddChild(m_SubsList);
    AddChild(new CSelectButton("SubsPopUpSubmit", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    AddChild(new CSelectButton("SubsPopUpDiscard", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    m_InHandPopUp = new CPointerLabel("InHandPopUp");
    m_InHandPopUp->AddChild(new CStaticGraphic("InHandBox", "", 0, 0));
    m_InHandPopUp->AddChild(new CTextObject("InHandName", "me", "mbRoman16", CColour(0x864B55AFu),
                                            CColour(0xFFFFFFFFu), 100, 100, 100, 30, false, ""));
    AddChild(m_InHandPopUp);
}

CSubstituteScreen::~CSubstituteScreen() = default;

void CSubstituteScreen::FreeSlots()
{
    for (int k = 0; k < 5; ++k) g_SubsIn[k] = g_SubsOut[k] = -1;
}

void CSubstituteScreen::Setup(const std::string& formation, const std::string& style)
{
    m_Formation = formation;
    m_Style = style;
    CTeamData* club = GetMyTeam();
    std::string status;
    {
        CRecordLock hold(*club);
        // m_SquadIds comes from PlayerIDs, while the rows and Submit read the PLAYERS text.
        m_SquadIds.assign(club->PlayerIDs.begin(), club->PlayerIDs.end());
        status = club->PLAYER_STATUS;
    }
    m_InHand = -1;
    m_InHandPopUp->Hide();
    FreeSlots();
    const std::vector<std::string> states = SplitWords(status);
    // Each line-up row's status letter is copied into g_SubsLineup so that Drop can swap it
    // together with g_SubsOrder.
    for (int row = 0; row < kLineUp; ++row) {
        g_SubsLineup[row] = WordAt(states, row);
        g_SubsOrder[row] = row;
    }
    g_SubsOrderChanged = 0;
    FillRows();
}

void CSubstituteScreen::Show()
{
    m_TeamList->DeleteChildren();
    m_SubsList->DeleteChildren();
    CPopUp::Show();
    m_InHand = -1;
    m_InHandPopUp->Hide();
    FreeSlots();
    // Show empties g_SubsLineup, so the status bars stay plain until Setup fills it again.
    for (int row = 0; row < kLineUp; ++row) {
        g_SubsOrder[row] = row;
        g_SubsLineup[row].clear();
    }
    g_SubsOrderChanged = 0;
}

// A line-up row takes its id from place g_SubsOrder[row] of PLAYERS and its status from
// g_SubsLineup. A bench row takes both straight from its own index. A bench row whose status is
// not "S", or that has no player, is closed for clicks. For example, row 12 with status "I" cannot
// come on.
void CSubstituteScreen::AddRow(int row, const std::vector<std::string>& ids, const std::vector<std::string>& states)
{
    const bool lineUp = row < kLineUp;
    CTableListBox* list = lineUp ? m_TeamList : m_SubsList;
    const std::string id = WordAt(ids, lineUp ? g_SubsOrder[row] : row);
    const std::string state = lineUp ? g_SubsLineup[row] : WordAt(states, row);
    if (!lineUp && state != "S") g_SubsBenchAvailable[row - kLineUp] = 0;

    CPlayerData* player = nullptr;
    if (!id.empty()) {
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        const auto found = club->Players.find(StringToInt(id));
        if (found != club->Players.end()) player = found->second;
    }
    const std::string code = lineUp ? GetFormationPosition(m_Formation, row) : std::string();
    if (player == nullptr) {
        // A place the squad does not fill is not named by its row, so it cannot be clicked.
        if (!lineUp) g_SubsBenchAvailable[row - kLineUp] = 0;
        const std::string name = "Empty" + std::to_string(row);
        list->AddChild(MakeListCell(name, lineUp ? code : " ", "firstteam\\data1", 0xFF000000u, 2));
        list->AddChild(MakeListCell(name, " ", "firstteam\\data2", 0xFFFFFFFFu, 2));
        list->AddChild(MakeListCell(name, " ", "firstteam\\dataname3", 0x00000000u, 0));
        return;
    }

    const std::string name = std::to_string(row);
    CRecordLock hold(*player);
    std::string position = code, picture = "firstteam\\data1";
    if (!lineUp) position = WordAt(SplitWords(player->POSITION), 0);
    else if (!Fits(code, player->POSITION)) picture = "firstteam\\data1_over";
    list->AddChild(MakeListCell(name, position.empty() ? " " : position, picture, 0xFF000000u, 2));
    // The held row keeps its position but shows a blank number and name until it is put back.
    if (row == m_InHand) {
        list->AddChild(MakeListCell(name, " ", "firstteam\\data2", 0xFFFFFFFFu, 2));
        list->AddChild(MakeListCell(name, " ", "firstteam\\dataname3", 0x00000000u, 0));
        return;
    }
    list->AddChild(MakeListCell(name, player->SQUAD_NUMBER, "firstteam\\data2", 0xFFFFFFFFu, 2));
    std::string bar = "firstteam\\dataname3";
    if (state == "T") bar = "firstteam\\dataname3x";
    else if (state == "Y") bar = "firstteam\\dataname3y";
    else if (state == "R") bar = "firstteam\\dataname3r";
    else if (state == "I") bar = "firstteam\\dataname3i";
    uint32_t colour = lineUp ? 0x00000000u : 0xFF808080u;
    // The outgoing test comes after the incoming one, so a row that is in both gets the outgoing
    // colour.
    for (int k = 0; k < 5; ++k) {
        if (g_SubsIn[k] == row) colour = 0xFF00A000u;
        if (g_SubsOut[k] == row) colour = 0xFFA00000u;
    }
    CMenuText* nameCell = MakeListCell(name, player->NAME, bar, colour, 0);
    // The name cell's command id is "PLYR=" followed by the player's ID.
    nameCell->SetCommandId("PLYR=" + player->ID);
    list->AddChild(nameCell);
}

// Redrawing is switched off while the lists are emptied and refilled, then the pop-up is redrawn
// once, and only if it is visible.
void CSubstituteScreen::FillRows()
{
    // All bench rows start out available, and AddRow closes those that cannot come on, so the
    // flags always match the current rows.
    for (unsigned char& flag : g_SubsBenchAvailable) flag = 1;
    m_TeamList->DeleteChildren();
    m_SubsList->DeleteChildren();
    g_RedrawEnabled = false;
    CTeamData* club = GetMyTeam();
    std::vector<std::string> ids, states;
    {
        CRecordLock hold(*club);
        ids = SplitWords(club->PLAYERS);
        states = SplitWords(club->PLAYER_STATUS);
    }
    for (int row = 0; row < kRows; ++row) AddRow(row, ids, states);
    // Cells made while the pop-up is hidden stay hidden with it.
    if (!IsVisible()) {
        m_TeamList->Hide();
        m_SubsList->Hide();
    }
    m_TeamList->Arrange(0, 0);
    m_SubsList->Arrange(0, 0);
    g_RedrawEnabled = true;
    if (IsVisible()) Redraw();
}
