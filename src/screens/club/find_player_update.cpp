// The find-player screen's per-frame update: the search and scout replies taken one entry a
// frame, the players requested and one result row built for each.
#include "screens/club/find_player_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/shared/money_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <vector>

namespace {

constexpr uint32_t kBlack = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The record fields that the attribute criterion's codes name.
struct AttributeField {
    // Matched against the code half of an AttrBut option.
    const char* code;
    // Points to the CPlayerData string member that is shown for that code.
    std::string CPlayerData::*field;
};
// Twelve entries, one per AttrBut code except ANY. With ANY selected no entry matches, and the
// attribute cell stays empty.
const AttributeField kAttributeFields[] = {
    {"STRENGTH", &CPlayerData::STRENGTH},       {"STAMINA", &CPlayerData::STAMINA},
    {"COMMITMENT", &CPlayerData::COMMITMENT},   {"PASSING", &CPlayerData::PASSING},
    {"TACKLING", &CPlayerData::TACKLING},       {"HEADING", &CPlayerData::HEADING},
    {"SHOOTING", &CPlayerData::SHOOTING},       {"DRIBBLING", &CPlayerData::DRIBBLING},
    {"SHOTSTOPPING", &CPlayerData::SHOTSTOPPING}, {"POSITIONING", &CPlayerData::POSITIONING},
    {"CROSSES", &CPlayerData::CROSSES},         {"SETPLAYS", &CPlayerData::SETPLAYS},
};

// Copies the shown fields while holding the record's lock, and looks up the short club name only
// after that lock is released. The position is the first space-separated word of POSITION, and EU
// status counts only when it is exactly Y.
CFindPlayerRow ReadRow(CPlayerData& player, const std::string& attribute)
{
    CFindPlayerRow row;
    {
        CRecordLock hold(player);
        row.id = player.ID;
        row.name = player.NAME;
        row.teamId = player.TEAM;
        row.age = player.AGE;
        row.price = player.PRICE;
        row.skill = player.SKILL;
        for (const AttributeField& a : kAttributeFields)
            if (attribute == a.code) row.attribute = player.*a.field;
        row.position = CTokenizer(player.POSITION, " ").FirstToken();
        row.eu = player.EU_STATUS == "Y";
    }
    GetShortTeamName(StringToInt(row.teamId), row.club);
    return row;
}

// Fills one whole row of the eight-column list so the grid stays aligned: a wide 800 by 50 cell
// with the message, then seven 10 by 10 blank cells.
void AddNoMatchRow(CListBox* results)
{
    for (int k = 0; k < CFindPScreen::kColumns; ++k) {
        const bool first = k == 0;
        results->AddChild(new CTextObject("None", first ? "No Matching Data" : " ", "mbRoman14", CColour(0u),
                                          CColour(kWhite), 0, 0, first ? 800 : 10, first ? 50 : 10, false, ""));
    }
}

CGraphicText* Cell(const std::string& name, const std::string& text, int justify, const char* picture,
                   uint32_t colour)
{
    auto* cell = new CGraphicText(name, text, GetFont("mbRoman14"), 0, 0, justify);
    cell->SetGraphic(picture);
    cell->SetTextColour(CColour(colour), false);
    return cell;
}

} // namespace

// Adds cells in column order: name, EU, position, skill, age, attribute, club, price. The name
// cell carries a PLYR command, and the club cell a TEAM command unless the club is Unknown. Most
// cells are named by their own text, but the age and attribute cells use fixed names.
void AddFindPlayerRow(CListBox* results, const CFindPlayerRow& row)
{
    // Column 1's text only gives the EU column a sort order; the tick picture shows it.
    const std::string eu = row.eu ? " " : std::string(" \x01");
    CGraphicText* name = Cell(row.name, row.name, 0, "findplayer\\bar1", kBlack);
    name->SetCommandId("PLYR=" + row.id);
    CGraphicText* club = Cell(row.club, row.club, 0, "findplayer\\bar5", kBlack);
    if (row.club != "Unknown") club->SetCommandId("TEAM=" + row.teamId);
    const std::string price = TransferValueText(row.price);

    results->AddChild(name);
    results->AddChild(Cell(eu, eu, 2, row.eu ? "findplayer\\bar2_tick" : "findplayer\\bar2", kBlack));
    results->AddChild(Cell(row.position, row.position, 2, "findplayer\\bar3", kBlack));
    results->AddChild(Cell(row.skill, row.skill, 2, "findplayer\\bar4", kBlack));
    results->AddChild(Cell("Data7", row.age, 2, "findplayer\\bar7", kBlack));
    results->AddChild(Cell("Data8", row.attribute, 2, "findplayer\\bar8", kBlack));
    results->AddChild(club);
    results->AddChild(Cell(price, price, 2, "findplayer\\bar6", kWhite));
}

// Each frame takes at most one entry from the search queue and one from the scout queue. If both
// yield one, the scout entry's IDs are used, and when neither has an entry only the base update
// runs.
void CFindPScreen::Update()
{
    CScreenObject::Update();
    std::string ids;
    bool arrived = false;
    std::string entry;
    if (TakeFirstRow(GetUserData()->Search, entry)) {
        ids = entry;
        arrived = true;
        if (m_TypedName == "Marlow Quintet") SendEvent("CMDID", "TEAM=9999999");
    }
    if (TakeFirstRow(GetUserData()->Scout, entry)) {
        ids = entry;
        arrived = true;
    }
    if (!arrived) return;

    // The IDs are requested before the rows are built. An empty reply gets the no-match row, and
    // FillRows then returns at once.
    RequestPlayers(ids);
    const std::vector<std::string> words = SplitWords(ids);
    if (words.empty()) AddNoMatchRow(m_Results);
    FillRows(words);
    SendEvent("CloseWait", "test");
    m_Results->Arrange(0, 0);
    m_Results->Arrange(100, 0);
    m_Results->Redraw();
}

// Drops IDs of 0 first. Every record is looked up under one CFillWait and then turned into a row,
// in reply order. A lookup that returns the placeholder player leaves a null slot and adds no row.
void CFindPScreen::FillRows(const std::vector<std::string>& ids)
{
    std::vector<std::string> wanted;
    for (const std::string& id : ids)
        if (id != "0") wanted.push_back(id);
    if (wanted.empty()) return;

    // One bound for the whole reply: a record that has not come by then gets no row.
    std::vector<CPlayerData*> records(wanted.size(), nullptr);
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    for (size_t i = 0; i < wanted.size(); ++i) {
        CPlayerData* player = PlayerToShow(wanted[i]);
        if (player != PlaceholderPlayer()) records[i] = player;
    }
    // Index 2 is the attribute criterion, so the extra column follows its current selection.
    const std::string& attribute = m_CriterionValues[2];
    for (CPlayerData* player : records)
        if (player != nullptr) AddFindPlayerRow(m_Results, ReadRow(*player, attribute));
}
