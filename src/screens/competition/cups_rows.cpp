// The rows of the shown round list: headings, matches, notes, scorers and group tables.
// Every row has eight cells; spacer cells fill it up.
#include "screens/competition/cups_screen.h"

#include "data/lookup.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_time.h"
#include "screens/shared/number_text.h"
#include "screens/shared/own_club.h"
#include "screens/shared/row_cell.h"
#include "ui/fe_graphic.h"
#include "ui/list_box.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr unsigned kBlack = 0xFF000000u;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr unsigned kRed = 0xFFFF0000u;
// The row's columns, as wide as their pictures: "cupleague\\scoreleft", "scorecentre",
// "scoreright", then the date and the time together.
constexpr int kHomeWidth = 200;
constexpr int kResultWidth = 70;
constexpr int kAwayWidth = 200;
constexpr int kDateAndTimeWidth = 80 + 56;

// Entry g is group g. AddHeading starts from entry 0 and replaces it for group numbers 2 to 8.
const char* const kGroupHeadings[] = {"  Group A", "  Group B", "  Group C", "  Group D",
                                      "  Group E", "  Group F", "  Group G", "  Group H"};

// A 19-high cell with a transparent background; colour is the text colour and justify the text
// alignment.
CTextObject* TextCell(const std::string& name, const std::string& text, unsigned colour, int width, int justify)
{
    CTextObject* cell =
        new CTextObject(name, text, "mbRoman14", CColour(0u), CColour(colour), 100, 100, width, 19, false, "");
    cell->SetStyle(justify, false, false, false);
    return cell;
}

// Looks the name up by the id's numeric value.
std::string TeamName(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// One entry per scorer and credited side; the times of each of their goals are joined into one
// string.
struct ScorerEntry {
    int side;
    std::string player;
    std::string times;
};

} // namespace

// Adds transparent cells, 10 wide, to the shown tab's list to fill out a row.
void CCupsScreen::AddSpacers(int count, int height)
{
    for (int i = 0; i < count; ++i)
        m_RoundLists[m_ShownTab]->AddChild(
            new CTextObject("BLAH", "", "mbRoman14", CColour(0u), CColour(0u), 100, 100, 10, height, false, ""));
}

// Only the first real row clears the placeholder; later calls do nothing.
void CCupsScreen::DropPlaceholder()
{
    if (!m_Placeholder) return;
    m_RoundLists[m_ShownTab]->DeleteChildren();
    m_Placeholder = false;
}

// Walks m_MatchList in order, and each new ROUND value starts a heading. Only consecutive matches
// share a heading. In a group stage, a group's table is added before the next heading and after
// the last match, so each table follows its group's matches.
void CCupsScreen::RebuildShownList()
{
    if (m_ShownTab < 0 || m_ShownTab >= m_TabCount) return;
    CListBox* list = m_RoundLists[m_ShownTab];
    DisableRedraw();
    // A remaining placeholder is left for DropPlaceholder. If no row is added, it stays on screen.
    if (!m_Placeholder) list->DeleteChildren();

    const bool groupStage = IsGroupStage();
    std::string previousRound;
    std::string groupTitle;
    int groupIndex = 0;
    for (const CResultsRecord& match : m_MatchList) {
        if (match.ROUND != previousRound) {
            if (groupStage && !groupTitle.empty()) BuildGroupTable(groupIndex, groupTitle);
            previousRound = match.ROUND;
            AddHeading(match.ROUND, groupTitle, groupIndex);
        }
        AddMatchRows(match);
    }
    if (groupStage && !groupTitle.empty()) BuildGroupTable(groupIndex, groupTitle);

    list->Arrange(0, 0);
    EnableRedraw();
    list->Redraw();
}

// ROUND holds words, and a one-word round gets no heading. A second word "R" gives "  Replay". In
// a group stage, group numbers 1 to 8 give "  Group A" to "  Group H", and any other value keeps "
// Group A" with an index that BuildGroupTable rejects. Otherwise "2" means the 2nd leg and
// anything else the 1st. When IsGroupStage is false, "5 2" on tab 3 of "CupChampionScr" gives "
// Semi Finals   2nd Leg".
void CCupsScreen::AddHeading(const std::string& round, std::string& groupTitle, int& groupIndex)
{
    CTokenizer words(round, " ");
    const std::string first = words.FirstToken();
    if (words.CountTokens() <= 1) return;
    words.Reset();
    words.FirstToken();
    const std::string second = words.NextToken();

    std::string heading;
    if (second == "R") {
        heading = "  Replay";
    } else {
        if (IsGroupStage()) {
            // ClampToInt keeps an out-of-range group number within int before BuildGroupTable
            // checks it.
            groupIndex = ClampToInt(StringToInt(second) - 1LL);
            heading = "  Group A";
            for (int g = 1; g < 8; ++g)
                if (second == std::to_string(g + 1)) heading = kGroupHeadings[g];
            groupTitle = heading + " Table";
        } else {
            heading = second == "2" ? "  2nd Leg" : "  1st Leg";
        }
        if (m_LayoutName == "CupChampionScr" && m_ShownTab == 3) {
            if (first == "4") heading = "  Quarter Finals " + heading;
            else if (first == "5") heading = "  Semi Finals " + heading;
            else heading = "  Final";
        }
    }
    DropPlaceholder();
    // A heading row is one label plus seven spacers, 35 high.
    m_RoundLists[m_ShownTab]->AddChild(RowLabel("LegReplay", heading, "mbRoman16", 0, "cupleague\\header_bar", kBlack));
    AddSpacers(7, 35);
}

// Each match row has eight cells: home team, a centre cell, away team, then either date, time and
// three spacers, or a wide blank, the stats button and three spacers. A played match is followed
// by its note and scorer rows, and then a blank row of eight spacers.
void CCupsScreen::AddMatchRows(const CResultsRecord& match)
{
    DropPlaceholder();
    CListBox* list = m_RoundLists[m_ShownTab];
    // Any status other than "NOT PLAYED" counts as played.
    const bool played = match.STATUS != "NOT PLAYED";

    CGraphicText* team1 = RowLabel(TeamName(match.TEAM1), TeamName(match.TEAM1), "mbRoman14", 1, "cupleague\\scoreleft",
                                IsOwnClub(match.TEAM1, m_OwnTeamId) ? kRed : kBlack);
    team1->SetCommandId("TEAM=" + match.TEAM1);
    list->AddChild(team1);

    // The cancel button appears only for an unplayed friendly involving the own club. Its name
    // carries the match id that HandleEvent reads.
    const bool ownFriendly =
        match.DIVISION == "FR" && !played && (IsOwnClub(match.TEAM1, m_OwnTeamId) || IsOwnClub(match.TEAM2, m_OwnTeamId));
    if (ownFriendly) {
        list->AddChild(RowButton("FriendlyCancel" + match.ID, "", "friendly\\cancelfriendbutt"));
    } else {
        const std::string score = played ? match.SCORE1 + " - " + match.SCORE2 : "";
        list->AddChild(RowLabel("ListResult", score, "mbRoman14", 2, "cupleague\\scorecentre", kWhite));
    }

    CGraphicText* team2 = RowLabel(TeamName(match.TEAM2), TeamName(match.TEAM2), "mbRoman14", 0, "cupleague\\scoreright",
                                IsOwnClub(match.TEAM2, m_OwnTeamId) ? kRed : kBlack);
    team2->SetCommandId("TEAM=" + match.TEAM2);
    list->AddChild(team2);

    if (!played) {
        const time_t kickOff = StringToInt(match.TIME);
        list->AddChild(RowLabel("ListDate", ShortDateText(kickOff), "mbRoman14", 2, "cupleague\\rdate", kBlack));
        list->AddChild(RowLabel("ListTime", ClockText(kickOff), "mbRoman14", 2, "cupleague\\rtime", kBlack));
        AddSpacers(3, 10);
        return;
    }
    // A played match has no kick-off to show: the button stands in its own column after the
    // date and time columns ("cupleague\\rdate" and "cupleague\\rtime"), not under their headings.
    list->AddChild(new CTextObject("BLAH", "", "mbRoman14", CColour(0u), CColour(0u), 100, 100, kDateAndTimeWidth, 10,
                                   false, ""));
    CSelectButton* stats = RowButton("MatchStats" + match.ID, "match stats", "cupleague\\stats_button");
    stats->SetHelpText("View the match statistics from the selected match");
    list->AddChild(stats);
    AddSpacers(3, 10);

    if (match.STATUS != "NORMAL") AddNoteRow(match);
    AddScorerRows(match);
    AddSpacers(8, 10);
}

// Aggregate figures and "win on penalties" are the default. "PENS" shows the penalty scores,
// "EXTRA" the score with "win a.e.t.", "AGG" the aggregate, and "AWAY" its own figures. The side
// is chosen before the "AWAY" figures are rewritten: team1 when its figure is higher, otherwise
// team2, ties included. Example for "AWAY": AGG1 4 and SCORE1 2 give (4-2)/2+2 = 3; AGG2 4 and
// SCORE2 1 give 3. Three cells and five spacers fill the row.
void CCupsScreen::AddNoteRow(const CResultsRecord& match)
{
    int a = StringToInt(match.AGG1);
    int b = StringToInt(match.AGG2);
    std::string note = "win on penalties";
    if (match.STATUS == "PENS") {
        a = StringToInt(match.PEN1);
        b = StringToInt(match.PEN2);
    } else if (match.STATUS == "EXTRA") {
        a = StringToInt(match.SCORE1);
        b = StringToInt(match.SCORE2);
        note = "win a.e.t.";
    } else if (match.STATUS == "AGG") {
        note = "win on aggregate";
    } else if (match.STATUS == "AWAY") {
        note = "win on away goal";
    }
    // The subtraction is done in long long so that extreme figures cannot overflow.
    const bool underTeam1 = static_cast<long long>(a) - b > 0;
    if (match.STATUS == "AWAY") {
        const long long score1 = StringToInt(match.SCORE1);
        a = ClampToInt((StringToInt(match.AGG1) - score1) / 2 + score1);
        b = ClampToInt(static_cast<long long>(StringToInt(match.AGG2)) - StringToInt(match.SCORE2));
    }
    CListBox* list = m_RoundLists[m_ShownTab];
    list->AddChild(TextCell("Agg1", underTeam1 ? note : "", kWhite, kHomeWidth, 1));
    list->AddChild(
        TextCell("Agg2", "( " + std::to_string(a) + " - " + std::to_string(b) + " )", kWhite, kResultWidth, 2));
    list->AddChild(TextCell("Agg3", underTeam1 ? "" : note, kWhite, kAwayWidth, 0));
    AddSpacers(5, 10);
}

// SCORERS, SCORETIME and SCORETYPE are parallel space lists, and times in seconds become whole
// minutes (2730 gives 45). Type "O" is an own goal, credited to the other side with "(OG)". Repeat
// goals merge, as in "12, 45". Each row has the home cell, a blank centre cell, the away cell and
// five spacers, and a side with fewer scorers gets blank cells.
void CCupsScreen::AddScorerRows(const CResultsRecord& match)
{
    std::vector<ScorerEntry> entries;
    const std::string* fields[2][3] = {
        {&match.SCORERS1, &match.SCORETIME1, &match.SCORETYPE1},
        {&match.SCORERS2, &match.SCORETIME2, &match.SCORETYPE2},
    };
    for (int side = 0; side < 2; ++side) {
        CTokenizer scorers(*fields[side][0], " ");
        CTokenizer times(*fields[side][1], " ");
        CTokenizer types(*fields[side][2], " ");
        // An empty SCORERS field counts as no goals, whatever the tokenizer would count.
        const int goals = fields[side][0]->empty() ? 0 : scorers.CountTokens();
        scorers.Reset();
        times.Reset();
        types.Reset();
        for (int i = 0; i < goals; ++i) {
            const std::string player = scorers.NextToken();
            std::string minutes = std::to_string(StringToInt(times.NextToken()) / 60);
            int credited = side;
            if (types.NextToken() == "O") {
                credited = 1 - side;
                minutes += "(OG)";
            }
            bool found = false;
            for (ScorerEntry& entry : entries) {
                if (entry.side == credited && entry.player == player) {
                    entry.times += ", " + minutes;
                    found = true;
                    break;
                }
            }
            if (!found) entries.push_back({credited, player, minutes});
        }
    }
    std::vector<const ScorerEntry*> sides[2];
    for (const ScorerEntry& entry : entries) sides[entry.side].push_back(&entry);

    CListBox* list = m_RoundLists[m_ShownTab];
    const size_t rows = std::max(sides[0].size(), sides[1].size());
    for (size_t r = 0; r < rows; ++r) {
        const std::string dummy = "Dummy" + std::to_string(m_ShownTab) + std::to_string(r);
        for (int side = 0; side < 2; ++side) {
            const int width = side == 0 ? kHomeWidth : kAwayWidth;
            if (r >= sides[side].size()) {
                list->AddChild(TextCell(dummy + (side == 0 ? "2" : "4"), "", kBlack, width, side == 0 ? 1 : 0));
            } else {
                const ScorerEntry& entry = *sides[side][r];
                std::string firstPart, surname;
                // The cell is linked to the player only when GetPlayerName returns 0.
                const bool known = GetPlayerName(StringToInt(entry.player), firstPart, surname) == 0;
                const std::string text = surname + " " + entry.times;
                CTextObject* cell = TextCell("Score" + text, text, kBlack, width, side == 0 ? 1 : 0);
                if (!entry.player.empty() && known) cell->SetCommandId("PLYR=" + entry.player);
                list->AddChild(cell);
            }
            if (side == 0) list->AddChild(TextCell(dummy + "3", "", kBlack, kResultWidth, 2));
        }
        AddSpacers(5, 10);
    }
}

// A title row plus seven spacers, then four team rows. Each team row holds the club, six figures
// and the points, eight cells in all. The points are drawn last, in white, although their name is
// "League4".
void CCupsScreen::BuildGroupTable(int group, const std::string& title)
{
    // A group the server cannot have numbered keeps its heading but has no table.
    if (group < 0 || group > 7) return;
    DropPlaceholder();
    CListBox* list = m_RoundLists[m_ShownTab];
    list->AddChild(RowLabel("LegTable", title, "mbRoman16", 0, "cupleague\\bartable", kBlack));
    AddSpacers(7, 35);
    for (int p = 0; p < 4; ++p) {
        const GroupCell& cell = m_Groups[group][p];
        const std::string n = std::to_string(p);
        // An empty id gives a blank name and no link.
        const std::string name = cell.id.empty() ? "" : TeamName(cell.id);
        CGraphicText* club = RowLabel("League1" + n, name, "mbRoman14", 0, "cupchampion\\tablbar1", kBlack);
        if (!name.empty()) club->SetCommandId("TEAM=" + cell.id);
        list->AddChild(club);
        const std::pair<const char*, const std::string*> figures[] = {
            {"League2", &cell.played}, {"League3", &cell.won},     {"League5", &cell.draw},
            {"League6", &cell.lost},   {"League7", &cell.goalsFor}, {"League8", &cell.against},
        };
        for (const auto& [prefix, value] : figures)
            list->AddChild(RowLabel(prefix + n, *value, "mbRoman14", 2,
                                 prefix == std::string("League2") ? "cupchampion\\tablbar2" : "cupchampion\\tablbar3",
                                 kBlack));
        list->AddChild(RowLabel("League4" + n, cell.points, "mbRoman14", 2, "cupchampion\\tablbar4", kWhite));
    }
}
