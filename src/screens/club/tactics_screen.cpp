/*
 * Builds the tactics screen and moves its state between the club record, the pickers and the
 * pitch. Player pickers hold line-up places, not IDs. FillPlayerMenus turns the eleven starting
 * places into label and code lists and selects the stored choices. GatherSelection maps each
 * picker's index back through LineUp to an ID in m_Selection, and FillPitch draws one shirt per
 * starting place in the picked formation. Show runs these in that order and keeps the gathered
 * result as m_LastSent, the baseline the event handler compares against. Online, both fills wait
 * once for the starters' records; offline they read only the club's own player map.
 */
#include "screens/club/tactics_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/club/formations.h"
#include "screens/club/team_boxes.h"
#include "screens/shared/shirt_picture.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <algorithm>

namespace {

// Label and code pairs, one per line-up place; the outfield list has no place 0.
const char* const kAllPlaces = "P0,P0,P1,P1,P2,P2,P3,P3,P4,P4,P5,P5,P6,P6,P7,P7,P8,P8,P9,P9,P10,P10";
const char* const kOutfieldPlaces = "P1,P1,P2,P2,P3,P3,P4,P4,P5,P5,P6,P6,P7,P7,P8,P8,P9,P9,P10,P10";

struct PickerDef {
    const char* name;
    const char* options;
    const char* help;
};

// Indexed by the Picker enum, so the order must follow it.
const PickerDef kPickerDefs[CTacticsScreen::kPickerCount] = {
    {"CaptainBut", kAllPlaces, "Choose a Captain for your next match"},
    {"PenTakers0", kAllPlaces, "Choose your penalty takers for your next match in order of preference "},
    {"PenTakers1", kAllPlaces, "Choose your penalty takers for your next match in order of preference "},
    {"PenTakers2", kAllPlaces, "Choose your penalty takers for your next match in order of preference "},
    {"PenTakers3", kAllPlaces, "Choose your penalty takers for your next match in order of preference "},
    {"PenTakers4", kAllPlaces, "Choose your penalty takers for your next match in order of preference "},
    {"FKickers0", kAllPlaces, "Choose your free kick takers for the next match"},
    {"FKickers1", kAllPlaces, "Choose your free kick takers for the next match"},
    {"FKickers2", kAllPlaces, "Choose your free kick takers for the next match"},
    {"Corners0", kOutfieldPlaces, "Choose who you would like to take your corners"},
    {"Corners1", kOutfieldPlaces, "Choose who you would like to take your corners"},
    {"StyleBut", g_StyleMenu, "Set up your preferred style of play "},
    {"AggBut", g_AggressionMenu, "Stipulate how hard those tackles should be"},
    {"FreeroleBut", kOutfieldPlaces, ""},
    {"MarkingBut", g_MarkingMenu, ""},
    {"FormBut", g_FormationMenu, "Set up your formation for the match"},
};

bool IsEmptyPlace(const std::string& id)
{
    return id.empty() || id == "0";
}

// Option lists are split at ","; a name must not shift the pairs.
std::string MenuLabel(std::string name)
{
    // A name "Smith, J" becomes "Smith  J".
    std::replace(name.begin(), name.end(), ',', ' ');
    return name;
}

} // namespace

CTacticsScreen::CTacticsScreen() : CScreen("TacticsScr")
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    for (int picker = 0; picker < kPickerCount; ++picker) {
        const PickerDef& def = kPickerDefs[picker];
        m_Pickers[picker] = new CListButton(def.name, def.options, "training");
        AddChild(m_Pickers[picker]);
        m_Pickers[picker]->SetHelpText(def.help);
        // "-1" marks a picker with no player yet, so an "RUp" on it opens nothing.
        m_PickerIds[picker] = "-1";
    }
    AddUndoAndSubmit(this);
    m_Pitch = new CPitch("Pitch");
    AddChild(m_Pitch);

    m_Submitted = MakeSubmittedBox();
    AddChild(m_Submitted);
    m_ChangeBox = MakeChangeBox();
    AddChild(m_ChangeBox);

    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CTacticsScreen::~CTacticsScreen() = default;

std::vector<std::string> CTacticsScreen::LineUp() const
{
    std::vector<std::string> ids;
    CTokenizer tokens(m_Selection.PLAYERS, " ");
    while (tokens.HasMoreTokens()) ids.push_back(tokens.NextToken());
    // Padding to eleven with "" keeps ids[0] to ids[10] valid for the loops over the starting
    // places; longer line-ups are kept whole.
    if (ids.size() < 11) ids.resize(11);
    return ids;
}

void CTacticsScreen::WaitForStartingEleven(const std::vector<std::string>& ids)
{
    if (g_OfflineMode) return;
    // Each starter is a record of its own: one that never came is not waited for again, on
    // this screen or any other.
    std::vector<std::string> starters;
    // Only the first eleven places count, and empty ones are left out.
    for (size_t k = 0; k < 11 && k < ids.size(); ++k)
        if (!IsEmptyPlace(ids[k])) starters.push_back(ids[k]);
    WaitForPlayers(starters);
}

CPlayerData* CTacticsScreen::PlayerOfPlace(const std::string& id)
{
    if (IsEmptyPlace(id)) return nullptr;
    // Offline, only the club's own player map is searched, under the club lock.
    if (!g_OfflineMode) return FindPlayer(id);
    CTeamData* club = GetMyTeam();
    CRecordLock hold(*club);
    const auto it = club->Players.find(StringToInt(id));
    return it == club->Players.end() ? nullptr : it->second;
}

void CTacticsScreen::Show()
{
    CScreen::Show();
    m_Changed = false;
    SendEvent("TimeChangeScreen", "");
    CTeamData* club = GetMyTeam();
    // LoadFrom takes the club lock itself, so it runs before the lock below, not inside it.
    m_Selection.LoadFrom(*club);
    club->Lock();
    const std::string name = club->NAME, nationality = club->NATIONALITY;
    club->Unlock();
    m_ShirtPicture = ShirtPictureName(nationality, name, "_home");

    // Menus come first, since FillPitch lays out the formation the picker shows. GatherSelection
    // then rewrites the loaded values in the form the pickers produce, such as a blank after each
    // penalty taker. The baseline in m_LastSent thus matches an untouched screen.
    FillPlayerMenus();
    FillPitch();
    GatherSelection();
    m_LastSent = m_Selection;

    DisableRedraw();
    m_ChangeBox->HideAndRedraw();
    m_Submitted->HideAndRedraw();
    EnableRedraw();
    SendEvent("CloseWait", "test");
}

void CTacticsScreen::FillPlayerMenus()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    for (std::string& id : m_PickerIds) id = "-1";
    const std::vector<std::string> ids = LineUp();
    // A club record without a line-up has nobody to ask for.
    if (!m_Selection.PLAYERS.empty() && FindPlayer(ids[0]) == nullptr)
        SendToServer("GETPLAYER|ID=" + m_Selection.PLAYERS);
    WaitForStartingEleven(ids);

    std::string keeperList, outfieldList;
    for (int k = 0; k <= 10; ++k) {
        std::string label;
        if (CPlayerData* player = PlayerOfPlace(ids[k])) {
            CRecordLock hold(*player);
            label = MenuLabel(player->NAME);
        }
        // A place without a record still gets its own label, so each list keeps one pair per
        // place.
        if (label.empty()) label = "NOPLAYERID" + std::to_string(k);
        const std::string pair = label + ",P" + std::to_string(k);
        // keeperList holds places 0 to 10; outfieldList starts at place 1, so its index i is place
        // i + 1: with places named A and B, "A,P0,B,P1,..." and "B,P1,...".
        keeperList += (k == 0 ? "" : ",") + pair;
        if (k >= 1) outfieldList += (k == 1 ? "" : ",") + pair;
    }
    // The leading "None,-1" pair makes index i of this list place i, and index 0 nobody.
    const std::string freeRoleList = "None,-1," + outfieldList;

    // The slot of the first line-up place holding the ID, or -1.
    auto slotOf = [&](const std::string& id) {
        for (int k = 0; k <= 10; ++k)
            if (ids[k] == id) return k;
        return -1;
    };
    auto orDefault = [](int slot, int fallback) { return slot < 0 ? fallback : slot; };

    m_Pickers[kCaptain]->SetOptions(keeperList, orDefault(slotOf(m_Selection.CAPTAIN), 0));
    std::vector<std::string> penalties;
    CTokenizer takers(m_Selection.PENALTIES, " ");
    while (takers.HasMoreTokens()) penalties.push_back(takers.NextToken());
    penalties.resize(5);
    // An unmatched taker defaults to place 1.
    for (int n = 0; n < 5; ++n)
        m_Pickers[kPen0 + n]->SetOptions(keeperList, orDefault(slotOf(penalties[n]), 1));
    // A goalkeeper or absent taker lands on index -1: an empty label that reads back as slot 0.
    m_Pickers[kFKick0]->SetOptions(outfieldList, orDefault(slotOf(m_Selection.FREEKICKSF), 0) - 1);
    m_Pickers[kFKick1]->SetOptions(outfieldList, orDefault(slotOf(m_Selection.FREEKICKSM), 0) - 1);
    // Defensive free kicks list the goalkeeper too, so there is no offset.
    m_Pickers[kFKick2]->SetOptions(keeperList, orDefault(slotOf(m_Selection.FREEKICKSD), 0));
    m_Pickers[kCorners0]->SetOptions(outfieldList, orDefault(slotOf(m_Selection.CORNERSL), 0) - 1);
    m_Pickers[kCorners1]->SetOptions(outfieldList, orDefault(slotOf(m_Selection.CORNERSR), 0) - 1);
    m_Pickers[kStyle]->SetSelection(orDefault(StyleIndexOf(m_Selection.STYLE), 0));
    // Unknown aggression falls back to index 2, "Average" in g_AggressionMenu.
    m_Pickers[kAggression]->SetSelection(orDefault(AggressionIndexOf(m_Selection.AGGRESSION), 2));
    m_Pickers[kFreeRole]->SetOptions(freeRoleList, orDefault(slotOf(m_Selection.FREEROLE), 0));
    m_Pickers[kMarking]->SetSelection(orDefault(MarkingIndexOf(m_Selection.MARKING), 0));
    m_Pickers[kFormation]->SetSelection(orDefault(FormationIndexOf(m_Selection.FORMATION), 0));
}

void CTacticsScreen::GatherSelection()
{
    const std::vector<std::string> ids = LineUp();
    // Indices outside the eleven starting places read as no player ("").
    auto idAt = [&](int index) { return index >= 0 && index < 11 ? ids[index] : std::string(); };
    auto read = [&](int picker, int offset) {
        // The ID is also kept in m_PickerIds for the "RUp" lookup in HandleEvent; an offset of 1
        // undoes the outfield lists' shift, so index 3 gives place 4.
        m_PickerIds[picker] = idAt(m_Pickers[picker]->GetSelection() + offset);
        return m_PickerIds[picker];
    };
    m_Selection.CAPTAIN = read(kCaptain, 0);
    m_Selection.PENALTIES.clear();
    // Each taker is followed by one blank, so five takers read "a b c d e ".
    for (int n = 0; n < 5; ++n) m_Selection.PENALTIES += read(kPen0 + n, 0) + " ";
    m_Selection.FREEKICKSF = read(kFKick0, 1);
    m_Selection.FREEKICKSM = read(kFKick1, 1);
    m_Selection.FREEKICKSD = read(kFKick2, 0);
    m_Selection.CORNERSL = read(kCorners0, 1);
    m_Selection.CORNERSR = read(kCorners1, 1);
    m_Selection.STYLE = StyleForIndex(m_Pickers[kStyle]->GetSelection());
    m_Selection.AGGRESSION = AggressionForIndex(m_Pickers[kAggression]->GetSelection());
    m_Selection.MARKING = MarkingForIndex(m_Pickers[kMarking]->GetSelection());
    const int freeRole = m_Pickers[kFreeRole]->GetSelection();
    // Index 0 is the "None" entry.
    if (freeRole <= 0) {
        m_Selection.FREEROLE.clear();
        m_PickerIds[kFreeRole] = "-1";
    } else {
        m_Selection.FREEROLE = read(kFreeRole, 0);
    }
    m_Selection.FORMATION = FormationForIndex(m_Pickers[kFormation]->GetSelection());
    // The pitch is laid out again on every gather.
    m_Pitch->LayoutPitch(m_Selection.FORMATION, m_Selection.STYLE);
}

void CTacticsScreen::FillPitch()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    m_Pitch->DeleteChildren();
    const std::vector<std::string> ids = LineUp();
    WaitForStartingEleven(ids);
    CFont* font = GetFont("mbRoman14");
    for (int k = 0; k <= 10; ++k) {
        // A place without a record shows "99" and gets no command.
        std::string number = "99";
        CPlayerData* player = PlayerOfPlace(ids[k]);
        if (player != nullptr) {
            CRecordLock hold(*player);
            number = player->SQUAD_NUMBER;
        }
        // Markers are named by place, "0" to "10".
        auto* marker = new CGraphicText(std::to_string(k), number, font, 0, 0, 2);
        m_Pitch->AddChild(marker);
        if (player != nullptr) marker->SetCommandId("PLYR=" + ids[k]);
        marker->SetTextColour(CColour(0xFFFFFFFFu), true);
        marker->SetGraphic(m_ShirtPicture);
    }
    // The formation comes from the picker, not m_Selection, so a new pick shows before the next
    // gather.
    m_Pitch->LayoutPitch(FormationForIndex(m_Pickers[kFormation]->GetSelection()), m_Selection.STYLE);
}
