/*
 * Builds the first-team screen and fills its rows. Show loads the line-up, formation and style
 * from the own club's record, or from the offline squad text when offline. It then fills the pitch
 * markers, the team and substitute lists, and the reserve list. Filled rows' cells and all pitch
 * markers are named by the line-up place, which is how the click handler finds the place. Places 0
 * to 10 are starters, 11 to 15 substitutes, and the rest reserves.
 */
#include "screens/club/first_team_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/offline_copies.h"
#include "platform/offline.h"
#include "data/user_data.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/club/formations.h"
#include "screens/club/team_boxes.h"
#include "screens/shared/list_cells.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/shared/shirt_picture.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

unsigned char g_MatchInProgress = 0;

namespace {

constexpr size_t kStarters = 11;
constexpr size_t kPicked = 16;  // the eleven and the five substitutes

CTextObject* MakeLabel(const char* name, const char* text)
{
    return new CTextObject(name, text, "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 0, 0, 100, 20,
                           false, "");
}

std::string FirstWord(const std::string& text)
{
    CTokenizer words(text, " ");
    return words.FirstToken();
}

// A slot fits a player whose POSITION names it; a central midfield slot also takes the
// attacking and defensive midfielders.
bool FitsSlot(const std::string& slot, const std::string& position)
{
    // For example, slot CD fits a POSITION of CD DM by substring. Slot CM takes AM or DM only when
    // POSITION is exactly that word, so AM ST does not fit CM.
    if (slot == "CM" && (position == "AM" || position == "DM")) return true;
    return position.find(slot) != std::string::npos;
}

// The EU cell shows no text; its picture, ticked or plain, carries the status.
CGraphicText* MakeEuCell(const std::string& name, bool tick)
{
    auto* cell = new CGraphicText(name, " ", GetFont("mbRoman14"), 0, 0, 2);
    cell->SetTextColour(CColour(0x00000000u), false);
    cell->SetGraphic(tick ? "firstteam\\data7tick" : "firstteam\\data7");
    return cell;
}

} // namespace

CFirstTeamScreen::CFirstTeamScreen() : CScreen("FirstTeamScr")
{
    for (const char* name : {"Background", "TitleBox", "Title", "First", "Sub", "Rbox", "join"})
        AddChild(new CStaticGraphic(name, "", 0, 0));
    m_Pitch = new CPitch("Pitch");
    AddChild(m_Pitch);
    AddUndoAndSubmit(this);
    // Each list has seven columns, matching the seven cells that AddRow and AddEmptyRow add.
    m_TeamList = new CTableListBox("TeamList", "", 7, CColour(0u));
    m_SubsList = new CTableListBox("SubsList", "", 7, CColour(0u));
    m_ReserveList = new CTableListBox("ReplaceList", "", 7, CColour(0u));
    AddChild(m_TeamList);
    AddChild(m_SubsList);
    AddChild(m_ReserveList);
    AddChild(MakeLabel("SetFormation", "Formation"));
    // Its selection indexes g_FormationMenu; FormationForIndex and FormationIndexOf convert
    // between that index and the formation text.
    m_FormationButton = new CListButton("FORMATION", g_FormationMenu, "training");
    AddChild(m_FormationButton);
    m_FormationButton->SetHelpText("Set up your formation for the match");
    AddChild(new CStaticGraphic("RBar", "", 0, 0));
    AddChild(new CScrollListBox("Rep", m_ReserveList));

    m_Submitted = MakeSubmittedBox();
    AddChild(m_Submitted);
    m_ChangeBox = MakeChangeBox();
    AddChild(m_ChangeBox);
    m_InHandPopUp = new CPointerLabel("InHandPopUp");
    m_InHandPopUp->AddChild(new CStaticGraphic("InHandBox", "", 0, 0));
    m_InHandPopUp->AddChild(MakeLabel("InHandName", "me"));
    AddChild(m_InHandPopUp);

    // The shared frame, if found, is added last.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CFirstTeamScreen::~CFirstTeamScreen() = default;

void CFirstTeamScreen::Show()
{
    // Kept for the whole of Show, so every record lookup below shares the one bound.
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    // Every visit starts with no unsent edits, no pending reply and no held screen change.
    m_Changed = false;
    m_Awaiting = false;
    m_RebuildPending = false;
    m_PendingScreen.clear();
    m_ChangeBox->HideAndRedraw();
    m_Submitted->HideAndRedraw();
    SendEvent("TimeChangeScreen", "");
    GetMyManager();
    CTeamData* club = GetMyTeam();
    std::string nationality, name;
    {
        CRecordLock hold(*club);
        // The local copy keeps the squad only as its PLAYERS text; the number list is filled
        // by the server's TEAM reply alone.
        m_LineUp = g_OfflineMode ? OfflineSquadNumbers(club->PLAYERS) : club->PlayerIDs;
        m_InHand = -1;
        m_Formation = club->FORMATION;
        m_SavedFormation = m_Formation;
        m_Style = club->STYLE;
        nationality = club->NATIONALITY;
        name = club->NAME;
    }
    // One bounded wait for the whole squad; a player that never comes shows as an empty row.
    WaitForSquad(club);
    // The shirt picture follows the club's nationality and name, in the home kit.
    m_ShirtPicture = ShirtPictureName(nationality, name, "_Home");
    FillTeamLists();
    FillReserveList();
    SelectFormation();
    CScreen::Show();
    SendEvent("CloseWait", "test");
    m_InHandPopUp->HideAndRedraw();
    m_ChangeBox->HideAndRedraw();
    m_Submitted->HideAndRedraw();
    // The lists were already filled above, before the formation button was set. RefreshLists
    // rebuilds them once more and arranges them for display.
    RefreshLists();
}

void CFirstTeamScreen::SelectFormation()
{
    // A formation missing from the menu falls back to the first entry.
    const int index = FormationIndexOf(m_Formation);
    m_FormationButton->SetSelection(index < 0 ? 0 : index);
}

CPlayerData* CFirstTeamScreen::PlayerAt(size_t place)
{
    // Past the end of the line-up there is no player. Otherwise find is used on the map, so a
    // missing ID gives null.
    if (place >= m_LineUp.size()) return nullptr;
    CTeamData* club = GetMyTeam();
    CRecordLock hold(*club);
    const auto it = club->Players.find(m_LineUp[place]);
    return it == club->Players.end() ? nullptr : it->second;
}

void CFirstTeamScreen::AddEmptyRow(CListBox* list, size_t place)
{
    // Cells of a place the squad does not fill cannot be picked up: they are not named by it.
    const std::string name = "Empty" + std::to_string(place);
    list->AddChild(MakeListCell(name, " ", "firstteam\\data1", 0xFF000000u, 2));
    list->AddChild(MakeListCell(name, " ", "firstteam\\data2", 0xFFFFFFFFu, 2));
    list->AddChild(MakeListCell(name, " ", "firstteam\\dataname3", 0x00000000u, 0));
    list->AddChild(MakeListCell(name, " ", "firstteam\\data4", 0x00000000u, 1));
    list->AddChild(MakeListCell(name, " ", "firstteam\\data5", 0x00000000u, 1));
    list->AddChild(MakeListCell(name, " ", "firstteam\\data6", 0x00000000u, 1));
    list->AddChild(MakeEuCell(name, false));
}

void CFirstTeamScreen::AddRow(CListBox* list, size_t place, const std::string& slotPosition, bool reserve)
{
    // A place without a record gets an empty row, whose cells are not named by the place.
    CPlayerData* player = PlayerAt(place);
    if (player == nullptr) {
        AddEmptyRow(list, place);
        return;
    }
    // This place number is the cell name that the click handler reads back.
    const std::string name = std::to_string(place);
    const bool inHand = static_cast<int>(place) == m_InHand;
    CRecordLock hold(*player);
    // Substitutes and reserves pass no slot and show the player's first listed position. Starters
    // show their slot, with the over picture when the player does not fit it.
    std::string position = slotPosition;
    std::string positionPicture = "firstteam\\data1";
    if (slotPosition.empty()) position = FirstWord(player->POSITION);
    else if (!FitsSlot(slotPosition, player->POSITION)) positionPicture = "firstteam\\data1_over";
    std::string namePicture = "firstteam\\dataname3";
    // Suspension wins over injury when both are nonzero.
    if (StringToInt(player->SUSPMATCHES) != 0) namePicture = "firstteam\\dataname3x";
    else if (StringToInt(player->INJDAYS) != 0) namePicture = "firstteam\\dataname3i";

    // The row of the player in hand shows a gap where he was taken from.
    const bool blankAll = inHand && reserve;
    auto text = [&](const std::string& value) { return blankAll ? std::string(" ") : value; };
    list->AddChild(MakeListCell(name, position, positionPicture, 0xFF000000u, 2));
    list->AddChild(MakeListCell(name, text(player->SQUAD_NUMBER), "firstteam\\data2", 0xFFFFFFFFu, 2));
    // The player in hand leaves his name cell blank and unclickable. His other fields stay unless
    // the row is a reserve.
    CMenuText* nameCell = inHand ? MakeListCell(name, " ", "firstteam\\dataname3", 0x00000000u, 0)
                                 : MakeListCell(name, player->NAME, namePicture, 0x00000000u, 0);
    if (!inHand) nameCell->SetCommandId("PLYR=" + player->ID);
    list->AddChild(nameCell);
    list->AddChild(MakeListCell(name, text(player->SKILL), "firstteam\\data4", 0x00000000u, 1));
    list->AddChild(MakeListCell(name, text(player->CONDITION), "firstteam\\data5", 0x00000000u, 1));
    list->AddChild(MakeListCell(name, text(player->FORM), "firstteam\\data6", 0x00000000u, 1));
    list->AddChild(MakeEuCell(name, !blankAll && player->EU_STATUS == "Y"));
}

void CFirstTeamScreen::FillTeamLists()
{
    m_TeamList->DeleteChildren();
    m_SubsList->DeleteChildren();
    m_ReserveList->DeleteChildren();
    m_Pitch->DeleteChildren();
    const std::string formation = m_Formation;
    CTeamData* club = GetMyTeam();
    // The style is copied under the club lock for LayoutPitch.
    club->Lock();
    const std::string style = club->STYLE;
    club->Unlock();
    CFont* font = GetFont("mbRoman14");
    // All sixteen picked places get a row even when the line-up is shorter, since PlayerAt then
    // yields null and AddRow draws an empty one.
    for (size_t place = 0; place < kPicked; ++place) {
        const bool starter = place < kStarters;
        if (starter) {
            // Every slot gets a marker, so that the markers stay in slot order; a place without
            // a player has one with nothing to show or click.
            CPlayerData* player = PlayerAt(place);
            auto* marker = new CGraphicText(std::to_string(place), "", font, 400, 300, 2);
            m_Pitch->AddChild(marker);
            if (player != nullptr) {
                CRecordLock hold(*player);
                *marker->GetText() = player->SQUAD_NUMBER;
                marker->SetTextColour(CColour(0xFFFFFFFFu), true);
                marker->SetGraphic(m_ShirtPicture);
                marker->SetCommandId("PLYR=" + player->ID);
            }
        }
        AddRow(starter ? m_TeamList : m_SubsList, place,
               starter ? GetFormationPosition(formation, static_cast<int>(place)) : std::string(), false);
    }
    // The pitch is laid out only after all eleven markers exist.
    m_Pitch->LayoutPitch(formation, style);
}

void CFirstTeamScreen::FillReserveList()
{
    m_ReserveList->DeleteChildren();
    // Reserves start at place 16, so a line-up of 16 or fewer leaves the list empty.
    for (size_t place = kPicked; place < m_LineUp.size(); ++place) AddRow(m_ReserveList, place, "", true);
}

void CFirstTeamScreen::ArrangeLists()
{
    m_ReserveList->Arrange(0, 0);
    m_TeamList->Arrange(0, 0);
    m_SubsList->Arrange(0, 0);
}

void CFirstTeamScreen::RefreshLists()
{
    // The event code calls this after a deferred put-down or cancel, a formation change and an
    // undo.
    FillTeamLists();
    FillReserveList();
    ArrangeLists();
    Redraw();
}
