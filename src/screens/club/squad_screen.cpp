/*
 * Builds the squad screen and fills its table with the own club's players. The constructor adds
 * the static pictures, eighteen header buttons named "Button0" to "Button17" with help texts, and
 * a kColumns-wide table behind a scroll box. Show reads the club ID under the record's lock and
 * resets the sort state. It then waits for the squad's records, rebuilds every cell through
 * FillList, sorts by name ascending and resets all arrows. FillList turns each ID in PLAYERS that
 * resolves to a record into one row of cells named by column prefix and row index; the sort
 * handlers later restyle these column by column.
 */
#include "screens/club/squad_screen.h"

#include "data/accessors.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <string_view>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Indexed by header button: text k describes table column k + 2.
const char* const kHelpTexts[CSquadScreen::kHeaderButtons] = {
    "Sort your players in order by position",
    "Sort your players in order by their overall skill ",
    "Sort your players in order by their current fitness level",
    "Sort your players in order by their current form rating",
    "Sort your players in order by their passing ability",
    "Place your players in order by their shooting ability",
    "Sort your players in order by their tackling ability",
    "Sort your players in order by their dribbling ability",
    "Sort your players in order by their heading ability",
    "Sort your players in order by their speed",
    "Sort your players in order by their stamina",
    "Sort your players in order by their strength",
    "Sort your players in order by their Commitment",
    "Sort your players in order by their influence on a match",
    "Sort your players in order by their set play ability",
    "Sort your players in order by their shot stopping ability as a goalkeeper ",
    "Sort your players in order by their positioning as a goalkeeper",
    "Sort your players in order by their handling of crosses as a keeper",
};

// The texts of a row, in column order.
std::vector<std::string> RowTexts(const CPlayerData& p)
{
    // Must give exactly kColumns texts in kColumnTable order, because FillList reads texts[column]
    // for every column; the position column keeps only the first blank-separated token.
    return {p.SQUAD_NUMBER, "  " + p.NAME, CTokenizer(p.POSITION, " ").FirstToken(),
            p.SKILL,        p.CONDITION,   p.FORM,          p.PASSING,      p.SHOOTING,
            p.TACKLING,     p.DRIBBLING,   p.HEADING,       p.SPEED,        p.STAMINA,
            p.STRENGTH,     p.COMMITMENT,  p.INFLUENCE,     p.SETPLAYS,     p.SHOTSTOPPING,
            p.POSITIONING,  p.CROSSES};
}

// The IDs of a PLAYERS text cut at every blank, so that each place keeps its row number.
std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> ids;
    size_t start = 0;
    for (;;) {
        const size_t blank = text.find(' ', start);
        // A length of npos takes the rest of the text. Empty pieces are kept: "12  7" gives "12",
        // "", "7", so the third ID stays row 2.
        ids.push_back(text.substr(start, blank == std::string::npos ? blank : blank - start));
        if (blank == std::string::npos) return ids;
        start = blank + 1;
    }
}

} // namespace

const CSquadScreen::Column CSquadScreen::kColumnTable[kColumns] = {
    {"SquadNo", "squad\\data1"},     {"Name", "squad\\data2"},
    {"ID", "squad\\data3"},          {"Skill", "squad\\data_4-19"},
    {"Cond", "squad\\data_4-19"},    {"Form", "squad\\data_4-19"},
    {"Pass", "squad\\data_4-19"},    {"Shoot", "squad\\data_4-19"},
    {"Tack", "squad\\data_4-19"},    {"Drib", "squad\\data_4-19"},
    {"Head", "squad\\data_4-19"},    {"Speed", "squad\\data_4-19"},
    {"Stam", "squad\\data_4-19"},    {"Stren", "squad\\data_4-19"},
    {"Comm", "squad\\data_4-19"},    {"Inf", "squad\\data_4-19"},
    {"Set", "squad\\data_4-19"},     {"Shot", "squad\\data_4-19"},
    {"Pos", "squad\\data_4-19"},     {"Cross", "squad\\data20"},
};

CSquadScreen::CSquadScreen() : CScreen("SquadScr")
{
    for (const char* name : {"Background", "TitleBox", "Title", "Box", "Bar"})
        AddChild(new CStaticGraphic(name, "", 0, 0));
    for (int k = 0; k < kHeaderButtons; ++k) {
        // The name must be "Button" plus the index, the form the header event handler parses.
        auto* button = new CSelectButton("Button" + IntToString(k), " ", GetFont("mbRoman14"),
                                         400, 300, "generic\\nographic");
        button->SetHelpText(kHelpTexts[k]);
        AddChild(button);
    }
    m_Table = new CTableListBox("Players", "", kColumns, CColour(0x00000000u));
    AddChild(new CScrollListBox("Scrl", m_Table));
    AddChild(m_Table);
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CSquadScreen::~CSquadScreen() = default;

void CSquadScreen::Show()
{
    CTeamData* club = GetMyTeam();
    {
        CRecordLock hold(*club);
        m_ClubId = club->ID;
    }
    // With no sorted column, the first press of any header button sorts descending and has no
    // highlight to restore; FillList below rebuilds every cell with its plain picture.
    m_Descending = true;
    m_SortedColumn = -1;
    // Bounded: records that never come leave their players out instead of freezing the window.
    WaitForSquad(club);
    FillList();
    // Column 1 is the name; no header button sorts it, so every arrow below is plain.
    m_Table->SortByColumn(1, false, false, false);
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");
    DisableRedraw();
    for (int k = 0; k < kHeaderButtons; ++k)
        SendEvent("Button" + IntToString(k), "ChangeGraphic=squad\\arrow");
    EnableRedraw();
}

void CSquadScreen::FillList()
{
    m_Table->DeleteChildren();
    SendToServer("GETTEAM|ID=" + m_ClubId);
    // OpenWait here is paired with the CloseWait at the end of the fill.
    SendEvent("OpenWait", "test");

    CTeamData* club = GetMyTeam();
    std::vector<std::string> ids;
    {
        CRecordLock hold(*club);
        // The IDs are copied under the lock so that each row relocks only for its own lookup.
        ids = SplitAtBlanks(club->PLAYERS);
    }
    // Every listed ID is looked at (not only as many as the map holds), so that one missing
    // record does not also drop the players listed after it.
    for (size_t row = 0; row < ids.size(); ++row) {
        CPlayerData* player = nullptr;
        {
            CRecordLock hold(*club);
            const auto found = club->Players.find(StringToInt(ids[row]));
            // An empty piece or an unknown ID leaves its row number unused; leaving the block
            // releases the club lock.
            if (ids[row].empty() || found == club->Players.end()) continue;
            player = found->second;
        }
        if (player == nullptr) continue;
        // The player's record stays locked while all texts of its row are read.
        CRecordLock hold(*player);
        const std::vector<std::string> texts = RowTexts(*player);
        // The row number is the ID's place in PLAYERS, not a count of added rows: with the second
        // ID missing, the cells are named "SquadNo0" and then "SquadNo2".
        const std::string number = IntToString(static_cast<int>(row));
        for (int column = 0; column < kColumns; ++column) {
            const Column& c = kColumnTable[column];
            // Squad numbers are drawn in white, every other column in black.
            auto* cell = new CMenuText(c.prefix + number, texts[column], 10, 10,
                                       CColour(column == 0 ? kWhite : kBlack), c.picture);
            // Only the name cell carries the player's command.
            if (column == 1) cell->SetCommandId("PLYR=" + player->ID);
            m_Table->AddChild(cell);
        }
    }
    m_Table->Arrange(0, 0);
    SendEvent("CloseWait", "test");
}
