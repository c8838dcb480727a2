/*
 * Fills the player-statistics pop-up. ShowMatch waits for one match's statistics record, asks the
 * server for every listed player, renames the two club bars and rebuilds both lists as kRows rows
 * of four cells each. Each side's PLAYERS, PCARDS, PFORM and PGOALS strings are split into
 * parallel word lists. Row n reads the n-th word of each list, which is blank when a list is
 * shorter. Redrawing is off while the cells are rebuilt and is turned back on before the wait box
 * closes.
 */
#include "screens/frame/player_stats_popup.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/shared/list_cells.h"
#include "screens/shared/match_stats_wait.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <vector>

// One side's parallel lists, split at blanks.
struct CShowPlayerStats::Words {
    std::vector<std::string> players, cards, ratings, goals;
};

namespace {

std::string WordAt(const std::vector<std::string>& words, int n)
{
    // The cast to size_t makes a negative n give an empty word as well.
    return static_cast<size_t>(n) < words.size() ? words[static_cast<size_t>(n)] : std::string();
}

CTextData* NameBar(const std::string& name)
{
    auto* text = new CTextData(name, name, "1", "mbRoman14", CColour(0xFF000000u));
    text->SetColour(CColour(0xFF000000u));
    text->SetStyle(2, false, false, false);
    return text;
}

} // namespace

CShowPlayerStats::CShowPlayerStats() : CPopUp("PlayerStatsScr")
{
    AddChild(new CStaticGraphic("PS_Main_Box", "", 0, 0));
    m_HomeList = new CTableListBox("PS_HomeTeamList", "", 4, CColour(0x00000000u));
    AddChild(m_HomeList);
    m_AwayList = new CTableListBox("PS_AwayTeamList", "", 4, CColour(0x00000000u));
    AddChild(m_AwayList);
    m_HomeName = NameBar("PS_HomeName");
    AddChild(m_HomeName);
    m_AwayName = NameBar("PS_AwayName");
    AddChild(m_AwayName);
    AddChild(new CSelectButton("PlayerStatsClose", "", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
}

CShowPlayerStats::~CShowPlayerStats() = default;

void CShowPlayerStats::AddRow(CListBox* list, const Words& side, int row, bool home)
{
    const std::string id = WordAt(side.players, row), card = WordAt(side.cards, row);
    const std::string rating = WordAt(side.ratings, row), goals = WordAt(side.goals, row);
    std::string number = " ", name = " ", shownRating = " ", shownGoals = " ", command;
    std::string bar = "playerstatspopup\\bar2";
    // An empty or "0" id is an empty slot: all four cells show a blank and the bar stays plain.
    if (!id.empty() && id != "0") {
        CPlayerData* player = nullptr;
        // If the player's record never arrives, player stays null and the squad number stays
        // blank.
        WaitForArrival("PLAYER " + id, [&] { return (player = FindPlayer(id)) != nullptr; });
        bool injured = false;
        if (player != nullptr) {
            CRecordLock hold(*player);
            number = " " + player->SQUAD_NUMBER + " ";
            // The injury mark is applied to the home side only.
            injured = home && StringToInt(player->INJDAYS) != 0;
        }
        std::string first, second;
        // The name becomes a command only when GetPlayerName returns 0. The shown name is, for
        // example, "J Smith".
        const bool known = GetPlayerName(StringToInt(id), first, second) == 0;
        name = first.substr(0, 1) + " " + second;
        if (known) command = "PLYR=" + id;
        shownRating = rating.empty() ? " " : rating;
        // Goals are shown only when above zero.
        if (StringToInt(goals) > 0) shownGoals = " " + goals + " ";
        // A yellow card takes precedence over a red, and either takes precedence over an injury.
        if (card == "Y") bar = "playerstatspopup\\bar2y";
        else if (card == "R") bar = "playerstatspopup\\bar2r";
        else if (injured) bar = "playerstatspopup\\bar2i";
    }
    // Cell names are prefix, column and row. For example, home row 3, column 2 is "Da23", and away
    // row 12, column 1 is "aDa112".
    const std::string k = std::to_string(row), prefix = home ? "Da" : "aDa";
    list->AddChild(MakeListCell(prefix + "1" + k, number, "playerstatspopup\\bar1", 0xFFFFFFFFu, 2));
    CMenuText* nameCell = MakeListCell(prefix + "2" + k, name, bar, 0x00000000u, 0);
    if (!command.empty()) nameCell->SetCommandId(command);
    list->AddChild(nameCell);
    list->AddChild(MakeListCell(prefix + "3" + k, shownRating, "playerstatspopup\\bar3", 0x00000000u, 2));
    list->AddChild(MakeListCell(prefix + "4" + k, shownGoals, "playerstatspopup\\bar4", 0x00000000u, 2));
}

void CShowPlayerStats::ShowMatch()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CMatchStatsRecord record;
    WaitForMatchStats(record);
    m_HomeList->DeleteChildren();
    m_AwayList->DeleteChildren();
    RequestPlayers(record.Side1.PLAYERS);
    RequestPlayers(record.Side2.PLAYERS);

    const std::string home = ClubNameOf(record.Side1.TEAM), away = ClubNameOf(record.Side2.TEAM);
    // Redraw stays off until both lists have been arranged.
    g_RedrawEnabled = false;
    SendEvent("PS_HomeName", "ChangeText=" + home);
    SendEvent("PS_AwayName", "ChangeText=" + away);
    m_HomeName->SetCommandId("TEAM=" + record.Side1.TEAM);
    m_AwayName->SetCommandId("TEAM=" + record.Side2.TEAM);

    const auto words = [](const CMatchStatsSide& side) {
        return Words{SplitWords(side.PLAYERS), SplitWords(side.PCARDS), SplitWords(side.PFORM),
                     SplitWords(side.PGOALS)};
    };
    const Words homeWords = words(record.Side1), awayWords = words(record.Side2);
    for (int row = 0; row < kRows; ++row) {
        AddRow(m_HomeList, homeWords, row, true);
        AddRow(m_AwayList, awayWords, row, false);
    }
    m_HomeList->Arrange(0, 0);
    m_AwayList->Arrange(0, 0);
    g_RedrawEnabled = true;
    SendEvent("CloseWait", "test");
}
