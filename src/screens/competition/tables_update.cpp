// One frame of the league tables screen: online at most one discipline record and one table
// row from the store; offline the emptied lists rebuilt once from the kept text.
#include "screens/competition/tables_divisions.h"
#include "data/fill_wait.h"
#include "screens/competition/tables_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/store_records.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/shared/row_cell.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

#include <functional>

namespace {

constexpr int kColumns = 10;

// The places of a BEST or WORST list: exactly kPlaces ids, empty past the end of the text.
std::vector<std::string> ListPlaces(const std::string& ids)
{
    std::vector<std::string> places = SplitWords(ids);
    places.resize(CLeagueTablesText::kPlaces);
    return places;
}

bool Listed(const std::string& id)
{
    return !id.empty() && id != "0";
}

// What a pop-up line takes from a player record.
struct PlayerLine {
    std::string name, id, team, shortTeam, yellow, red, goals, cupGoals;
};

// Sends the requests of one list and copies the players out once they have come. All waits
// of one list share one bound: once a wait has run out, the players still missing are only
// looked for, so a server that never answers costs one wait limit, not fifteen.
std::vector<PlayerLine> FetchPlayers(const std::vector<std::string>& places)
{
    for (const std::string& id : places)
        if (Listed(id)) SendToServer("GETPLAYER|ID=" + id);

    std::vector<PlayerLine> lines(places.size());
    bool waitedOut = false;
    for (size_t i = 0; i < places.size(); ++i) {
        if (!Listed(places[i])) continue;
        CPlayerData* player = waitedOut ? FindPlayer(places[i]) : WaitForPlayer(places[i]);
        if (player == PlaceholderPlayer()) player = nullptr;
        if (player == nullptr) {
            waitedOut = true;
            continue;
        }
        PlayerLine& line = lines[i];
        player->Lock();
        line.name = player->NAME;
        line.id = player->ID;
        line.team = player->TEAM;
        line.yellow = player->YCARDS;
        line.red = player->RCARDS;
        line.goals = player->GOALS;
        line.cupGoals = player->TGOALS;
        player->Unlock();
        GetShortTeamName(StringToInt(line.team), line.shortTeam);
    }
    return lines;
}

} // namespace

bool CTablesScreen::TakeDiscipline()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CDisciplineEntry entry;
    if (!TakeFirstRow(GetUserData()->Disp, entry)) return false;

    RequestPlayers(entry.WORST);
    const int d = TablesDivisionOfCode(entry.DIVISION);
    if (d < 0) return true;
    m_PlacesTaken[d] = true;

    const std::vector<std::string> worst = ListPlaces(entry.WORST);
    GetUserData()->PlayerList.Clear();
    for (auto* list : {&m_OffenderName, &m_OffenderTeam, &m_OffenderYellow, &m_OffenderRed})
        for (std::string& place : (*list)[d]) place.assign(1, ' ');
    const std::vector<PlayerLine> offenders = FetchPlayers(worst);
    for (int i = 0; i < kPlaces; ++i) {
        const PlayerLine& line = offenders[i];
        if (line.id.empty()) continue;
        m_OffenderName[d][i] = line.name;
        m_OffenderPlayerId[d][i] = line.id;
        m_OffenderTeamId[d][i] = line.team;
        m_OffenderTeam[d][i] = line.shortTeam;
        m_OffenderYellow[d][i] = line.yellow;
        m_OffenderRed[d][i] = line.red;
    }

    RequestPlayers(entry.BEST);
    const std::vector<std::string> best = ListPlaces(entry.BEST);
    for (auto* list : {&m_ScorerName, &m_ScorerTeam, &m_ScorerCupGoals, &m_ScorerLeagueGoals, &m_ScorerTotalGoals})
        for (std::string& place : (*list)[d]) place.assign(1, ' ');
    const std::vector<PlayerLine> scorers = FetchPlayers(best);
    for (int i = 0; i < kPlaces; ++i) {
        const PlayerLine& line = scorers[i];
        if (line.id.empty()) continue;
        m_ScorerName[d][i] = line.name;
        m_ScorerPlayerId[d][i] = line.id;
        m_ScorerTeamId[d][i] = line.team;
        m_ScorerTeam[d][i] = line.shortTeam;
        m_ScorerCupGoals[d][i] = line.cupGoals;
        // In 64 bits: two server counts near the ends of int must not overflow the difference.
        m_ScorerLeagueGoals[d][i] =
            std::to_string(static_cast<long long>(StringToInt(line.goals)) - StringToInt(line.cupGoals));
        m_ScorerTotalGoals[d][i] = line.goals;
    }
    return true;
}

void CTablesScreen::AddRow(int d, const std::string* cells, const std::string& position, const std::string& teamId,
                           bool online)
{
    // cells: position, club, played, won, drawn, lost, for, against, points, form.
    static const char* const kPictures[kColumns] = {
        "tables\\num_box", "tables\\club_box", "tables\\played_box", "tables\\w_box",      "tables\\w_box",
        "tables\\l_box",   "tables\\f_box",    "tables\\a_box",      "tables\\points_box", "tables\\form_box"};
    const unsigned zone = TablesZoneColour(d, StringToInt(cells[0]), online);
    CListBox* list = m_DivisionLists[d];
    for (int c = 0; c < kColumns; ++c) {
        const std::string& name = cells[c];
        std::string text = c == 0 ? position : c == 9 ? name.substr(0, 5) : name;
        CGraphicText* cell =
            RowLabel(name, text, "mbRoman14", c == 1 ? 0 : 2, kPictures[c], c == 8 ? 0xFFFFFFFFu : zone);
        if (c == 1) cell->SetCommandId("TEAM=" + teamId);
        list->AddChild(cell);
    }
}

namespace {

// The ten kept fields of a row: position, club name, played, won, drawn, lost, for, against,
// points, form.
void RowCells(const CTablesRecord& row, std::string (&cells)[kColumns])
{
    std::string club;
    GetTeamName(StringToInt(row.ID), club);
    const std::string made[kColumns] = {row.POS,  club,    row.PLAYED,  row.WON,    row.DRAW,
                                        row.LOST, row.FOR, row.AGAINST, row.POINTS, row.FORM};
    for (int c = 0; c < kColumns; ++c) cells[c] = made[c];
}

} // namespace

void CTablesScreen::KeepTableRow(int d, const std::string* cells)
{
    // A position outside the table is shown but has no row to be kept in.
    const int r = ClampToInt(StringToInt(cells[0]) - 1LL);
    if (r < 0 || r >= kRows) return;
    std::string* fields[kColumns] = {&m_TablePosition[d][r], &m_TableClub[d][r],    &m_TablePlayed[d][r],
                                     &m_TableWon[d][r],      &m_TableDrawn[d][r],   &m_TableLost[d][r],
                                     &m_TableFor[d][r],      &m_TableAgainst[d][r], &m_TablePoints[d][r],
                                     &m_TableForm[d][r]};
    for (int c = 0; c < kColumns; ++c) *fields[c] = cells[c];
}

void CTablesScreen::KeepWaitingRows()
{
    CTablesRecord row;
    while (TakeFirstRow(GetUserData()->Tables, row)) {
        const int d = TablesDivisionOfCode(row.DIVISION);
        if (d < 0) continue;
        std::string cells[kColumns];
        RowCells(row, cells);
        KeepTableRow(d, cells);
    }
}

bool CTablesScreen::TakeTableRow()
{
    // A row of another division that is dropped still counts as taken: the replies are coming.
    CTablesRecord row;
    bool took = false;
    int d = -1;
    do {
        if (!TakeFirstRow(GetUserData()->Tables, row)) return took;
        took = true;
        d = TablesDivisionOfCode(row.DIVISION);
    } while (d < 0);

    std::string cells[kColumns];
    RowCells(row, cells);
    std::string position = "R";
    if (row.LEAGUESTATUS.find('N') != std::string::npos) position = row.POS;
    else if (row.LEAGUESTATUS.find('C') != std::string::npos) position = "C";
    else if (row.LEAGUESTATUS.find('P') != std::string::npos) position = "P";

    DisableRedraw();
    if (d == m_ShownDivision) AddRow(d, cells, position, row.ID, true);
    KeepTableRow(d, cells);
    EnableRedraw();
    if (d == m_ShownDivision) {
        m_DivisionLists[d]->Arrange(0, 0);
        Redraw();
    }
    return true;
}

void CTablesScreen::RebuildEmptiedLists()
{
    for (int d = 0; d < kDivisions; ++d) {
        if (!m_ListEmptied[d]) continue;
        m_ListEmptied[d] = false;
        for (int r = 0; r < kRows; ++r) {
            if (m_TablePosition[d][r].find("-1") != std::string::npos) break;
            const std::string cells[kColumns] = {m_TablePosition[d][r], m_TableClub[d][r],    m_TablePlayed[d][r],
                                                 m_TableWon[d][r],      m_TableDrawn[d][r],   m_TableLost[d][r],
                                                 m_TableFor[d][r],      m_TableAgainst[d][r], m_TablePoints[d][r],
                                                 m_TableForm[d][r]};
            DisableRedraw();
            AddRow(d, cells, cells[0], "", false);
            EnableRedraw();
            if (d == m_ShownDivision) {
                m_DivisionLists[d]->Arrange(0, 0);
                Redraw();
            }
        }
    }
}

void CTablesScreen::RebuildFromText()
{
    for (int d = 0; d < kDivisions; ++d) {
        m_DivisionLists[d]->DeleteChildren();
        m_ListEmptied[d] = true;
    }
    RebuildEmptiedLists();
}

void CTablesScreen::Update()
{
    CScreenObject::Update();
    if (g_OfflineMode) {
        if (g_TablesRebuildPending == 1) {
            g_TablesRebuildPending = 0;
            RebuildEmptiedLists();
        }
        return;
    }

    bool took = TakeDiscipline();
    took = TakeTableRow() || took;
    if (took && !m_RowsArriving) SendEvent("OpenWait", "test");
    if (!took && m_RowsArriving) SendEvent("CloseWait", "test");
    m_RowsArriving = took;
}
