/*
 * Builds and fills the club pop-up. The constructor creates seven header texts, two shirts, the
 * squad list with its scroll bar and two buttons, and Show blanks them. ShowClub fetches the club
 * and, online, its manager, stadium and players, adding one row per player that arrived. The
 * shared g_RedrawEnabled flag holds drawing off while things change, is switched on for one redraw
 * of the header, and is left on by FinishRows. m_ShownClubId keeps the ID for the friendly button,
 * and the credits ID fills the same texts and rows from kCredits.
 */
#include "screens/frame/view_club.h"
#include "screens/shared/money_text.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"

namespace {

// The picture that shows no shirt.
constexpr const char* kNoShirtPicture = "shirts\\invisible";

// Parallel to kSampleTexts: entry k of each holds one header text's name and its placeholder.
constexpr const char* kTextNames[7] = {"VCTeamName", "VCFormation", "VCDivision", "VCChairman",
                                       "VCManager",  "VCStadName",  "VCCapacity"};
constexpr const char* kSampleTexts[7] = {"Club Name",  "0",          "English Premiership", "Chairman",
                                         "Manager",    "Stadium",    "55,000"};
// Order in which the texts are sent once a club is known.
constexpr int kSendOrder[7] = {0, 5, 6, 1, 2, 3, 4};

// One column of a squad row. Its cell is named stem plus row number (VCName0, VCName1) and drawn
// on its picture; only the squad number is white.
struct CellKind {
    const char* stem;
    const char* picture;
    uint32_t colour;
};
constexpr CellKind kCells[6] = {
    {"VCSquadNo", "viewclubpopup\\bar1", 0xFFFFFFFFu}, {"VCName", "viewclubpopup\\bar2", 0u},
    {"VCPos", "viewclubpopup\\bar3", 0u},              {"VCSkill", "viewclubpopup\\bar3", 0u},
    {"VCFit", "viewclubpopup\\bar3", 0u},              {"VCForm", "viewclubpopup\\bar3", 0u},
};

CTextObject* MakeText(const std::string& name, const std::string& text)
{
    return new CTextObject(name, text, "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                           false, "");
}

CSelectButton* MakeButton(const std::string& name)
{
    return new CSelectButton(name, "", GetFont("mbRoman14"), 400, 300, "generic\\nographic");
}

std::string FirstWord(const std::string& text)
{
    CTokenizer words(text, " ");
    return words.NextToken();
}

// The stadium record of that ID, taken out of the list; the first record when the wait ends
// without it; false when the list stays empty. Records of other clubs stay.
bool TakeStadium(const std::string& id, CStadiumRecord& out)
{
    CStadData& stadiums = GetUserData()->Stadium;
    // The erase is followed by an immediate return, so the invalidated iterator is never advanced.
    auto take = [&](bool anyRecord) {
        CRecordLock hold(stadiums);
        for (auto it = stadiums.Rows.begin(); it != stadiums.Rows.end(); ++it)
            if (anyRecord || it->ID == id) {
                out = *it;
                stadiums.Rows.erase(it);
                return true;
            }
        return false;
    };
    // The first pass waits for the wanted ID. If it never comes, the second pass takes the first
    // record in the list, which may be another club's stadium.
    if (WaitForArrival("STADIUM", [&] { return take(false); })) return true;
    return take(true);
}

} // namespace

CViewClubScreen::CViewClubScreen() : CPopUp("ViewClubScr")
{
    AddChild(new CStaticGraphic("ViewClubBox", "", 0, 0));
    AddChild(new CStaticGraphic("HomeShirt", "", 0, 0));
    AddChild(new CStaticGraphic("AwayShirt", "", 0, 0));
    // The texts are added in kSendOrder's order. Each name's placeholder is found by searching
    // kTextNames, so every name here must appear there for the search to stop.
    for (const char* name : {"VCTeamName", "VCStadName", "VCCapacity", "VCFormation", "VCDivision", "VCChairman",
                             "VCManager"}) {
        int k = 0;
        while (std::string(kTextNames[k]) != name) ++k;
        AddChild(MakeText(name, kSampleTexts[k]));
    }
    m_PlayerList = new CListBox("VCPlayerList", "", 7, CColour(0x865F69E1u));
    AddChild(m_PlayerList);
    AddChild(new CScrollListBox("VCScrlplist", m_PlayerList));
    AddChild(MakeButton("ViewClubClose"));
    AddChild(MakeButton("VCArrangeFriendly"));
}

void CViewClubScreen::Show()
{
    // The frame shows its children with redrawing off; that stays so afterwards.
    const bool redraw = g_RedrawEnabled;
    g_RedrawEnabled = false;
    CScreenObject::Show();
    for (const char* name : kTextNames) SendEvent(name, "ChangeText=");
    SendEvent("HomeShirt", std::string("ChangeGraphic=") + kNoShirtPicture);
    SendEvent("AwayShirt", std::string("ChangeGraphic=") + kNoShirtPicture);
    m_PlayerList->DeleteChildren();
    // "-1" stands for no club until ShowClub sets an ID.
    m_ShownClubId = "-1";
    g_RedrawEnabled = redraw;
}

void CViewClubScreen::SetTexts(const std::string (&texts)[7])
{
    // Name, stadium and capacity go first, not array order.
    for (int k : kSendOrder) SendEvent(kTextNames[k], "ChangeText=" + texts[k]);
}

void CViewClubScreen::AddRow(int row, const std::string (&cells)[6], bool euTick, const std::string& playerId)
{
    const std::string number = IntToString(row);
    for (int k = 0; k < 6; ++k) {
        auto* cell = new CMenuText(kCells[k].stem + number, cells[k], 0, 0, CColour(kCells[k].colour),
                                   kCells[k].picture);
        if (k == 1) {
            m_NameCell = cell;
            // The command ID makes a name open its player; credit rows pass none, so their names
            // open nothing.
            if (!playerId.empty()) cell->SetCommandId("PLYR=" + playerId);
        }
        m_PlayerList->AddChild(cell);
    }
    m_PlayerList->AddChild(new CMenuText("VCEU" + number, " ", 0, 0, CColour(0u),
                                         euTick ? "viewclubpopup\\bar4tick" : "viewclubpopup\\bar4cross"));
    m_PlayerList->Arrange(0, 0);
}

void CViewClubScreen::FinishRows()
{
    m_PlayerList->Arrange(0, 0);
    // Redraw is left on, unlike the steps before it.
    g_RedrawEnabled = true;
    m_PlayerList->Redraw();
}

void CViewClubScreen::ShowCredits()
{
    g_RedrawEnabled = false;
    std::string texts[7];
    // Only the team-name text gets a value; the other six are sent empty.
    texts[0] = "Kelvor Studios";
    SendEvent("HomeShirt", std::string("ChangeGraphic=") + kNoShirtPicture);
    SendEvent("AwayShirt", std::string("ChangeGraphic=") + kNoShirtPicture);
    SetTexts(texts);
    g_RedrawEnabled = true;
    Redraw();
    g_RedrawEnabled = false;
    CTokenizer tokens(kCredits, " ");
    // kCredits is read as person and role pairs with "_" turned into a blank, so "Our_Players
    // Everything_else" becomes row 3, numbered 4. Only three cells are filled, and each row shows
    // the cross.
    for (int row = 0; tokens.HasMoreTokens(); ++row) {
        const std::string person = tokens.NextToken(), role = tokens.NextToken();
        const std::string cells[6] = {IntToString(row + 1), JoinTokens(person, "_", " "), JoinTokens(role, "_", " ")};
        AddRow(row, cells, false, "");
    }
    FinishRows();
}

void CViewClubScreen::ShowClub(std::string clubId)
{
    // The ID is set before the credits branch, so the friendly button gets whichever ID was asked
    // for.
    m_ShownClubId = clubId;
    if (clubId == kCreditsId) {
        ShowCredits();
        return;
    }
    g_RedrawEnabled = false;

    // Offline only the own club is known, from the local copies.
    CTeamData* club = nullptr;
    if (g_OfflineMode) {
        CTeamData* own = GetMyTeam();
        // Any other offline ID leaves club null and copy.PLAYERS empty, so the offline loop below
        // never reads club->Players.
        if (own->ID == clubId) club = own;
    } else {
        SendToServer("GETTEAM|ID=" + clubId);
        club = WaitForTeam(clubId);
        if (club == PlaceholderTeam()) club = nullptr;
    }
    CTeamData copy;
    if (club != nullptr) {
        CRecordLock hold(*club);
        copy.NAME = club->NAME;
        copy.NATIONALITY = club->NATIONALITY;
        copy.STADIUM = club->STADIUM;
        copy.DIVISION = club->DIVISION;
        copy.CHAIRMAN = club->CHAIRMAN;
        copy.MANAGER = club->MANAGER;
        copy.FORMATION = club->FORMATION;
        copy.PLAYERS = club->PLAYERS;
    }

    // Manager, stadium and capacity start empty and stay empty when their records don't arrive;
    // with no club, all seven are empty.
    std::string texts[7] = {copy.NAME, copy.FORMATION, copy.DIVISION, copy.CHAIRMAN};
    if (club != nullptr) {
        // A MANAGER of "0" is shown as "No Manager" without any request.
        if (copy.MANAGER == "0") {
            texts[4] = "No Manager";
        } else if (g_OfflineMode) {
            CManagerData* me = GetMyManager();
            CRecordLock hold(*me);
            texts[4] = me->NAME;
        } else {
            SendToServer("GETMANAGER|ID=" + copy.MANAGER);
            CManagerData* manager = WaitForManager(copy.MANAGER);
            if (manager != PlaceholderManager()) {
                CRecordLock hold(*manager);
                texts[4] = manager->NAME;
            }
        }
        CStadiumRecord stadium;
        if (!g_OfflineMode) {
            SendToServer("GETSTADIUM|ID=" + copy.STADIUM);
            if (TakeStadium(copy.STADIUM, stadium)) {
                texts[5] = stadium.NAME;
                texts[6] = CountInThousands(stadium.CAPACITY);
            }
        }
        const std::string base = "shirts\\" + copy.NATIONALITY + "\\" + copy.NAME;
        SendEvent("HomeShirt", "ChangeGraphic=" + base + "_home");
        SendEvent("AwayShirt", "ChangeGraphic=" + base + "_away");
    }
    SetTexts(texts);
    RequestPlayers(copy.PLAYERS);
    // The header is drawn once with redraw on; the rows are then added with it off until
    // FinishRows.
    g_RedrawEnabled = true;
    Redraw();
    g_RedrawEnabled = false;

    CTokenizer ids(copy.PLAYERS, " ");
    bool waiting = true;  // after one player never came, the rest are only looked up
    for (int row = 0; ids.HasMoreTokens();) {
        const std::string id = ids.NextToken();
        CPlayerData* player = nullptr;
        if (g_OfflineMode) {
            const auto it = club->Players.find(StringToInt(id));
            if (it != club->Players.end()) player = it->second;
        } else if (waiting) {
            // A missing player costs one bounded wait; later players are only looked up and may be
            // absent.
            player = WaitForPlayer(id);
            if (player == PlaceholderPlayer()) {
                player = nullptr;
                waiting = false;
            }
        } else {
            player = FindPlayer(id);
        }
        // Skipped players take no row number, so the rows have no gaps.
        if (player == nullptr) continue;
        std::string cells[6];
        bool eu = false;
        {
            CRecordLock hold(*player);
            cells[0] = player->SQUAD_NUMBER;
            cells[1] = player->NAME;
            cells[2] = FirstWord(player->POSITION2);
            cells[3] = player->SKILL;
            cells[4] = player->FORM;
            // The two goal counts are summed in long long and clamped, so large values cannot
            // overflow; "3" and "2" give "5".
            cells[5] = IntToString(ClampToInt(static_cast<long long>(StringToInt(player->GOALS)) + StringToInt(player->TGOALS)));
            eu = player->EU_STATUS == "Y";
        }
        AddRow(row++, cells, eu, id);
    }
    FinishRows();
}

void CViewClubScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // Only an exact LUp opens the friendly pop-up, which is told the shown club first. Every event
    // still reaches the base pop-up.
    if (target == "VCArrangeFriendly" && message == "LUp") {
        SendEvent("FriendlyPopup", "Setteam=" + m_ShownClubId);
        SendEvent("FriendlyPopup", "ON");
    }
    CPopUp::HandleEvent(target, message);
}
