/*
 * Handles the half-time screen's events and fills its statistics. HandleEvent sends "MATCHID" to
 * FillStatistics and acts on the other targets only on "LUp". Those are the substitutes pop-up
 * buttons, the tactics pop-up buttons and the formation and style cyclers. FillStatistics requests
 * the match's statistics and waits for a reply carrying the same match ID. It then rebuilds the
 * rating grid of at most eleven rows, with four cells per side in each row, and sets the team
 * names, shirts, balance and score. SendTactics reads all three cyclers and sends them in one
 * MATCHTACTICS message.
 */
#include "screens/match/half_time_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/match/match_fill.h"
#include "screens/match/substitute_screen.h"
#include "screens/shared/shirt_picture.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

#include <algorithm>
#include <vector>

namespace {

// The grid holds at most eleven rows per side, even when a side lists more players.
constexpr size_t kRatingRows = 11;

std::string TokenAt(const std::vector<std::string>& tokens, size_t index)
{
    // An index past the end gives an empty string, so a short list from the server leaves blank
    // cells rather than failing.
    return index < tokens.size() ? tokens[index] : std::string();
}

// One cell of the rating grid, as big as its picture; black text unless white is asked for.
CGraphicText* RatingCell(const std::string& name, const std::string& text, int justify, const std::string& picture,
                         bool black)
{
    auto* cell = new CGraphicText(name, text, GetFont("mbRoman14"), 0, 0, justify);
    cell->SetGraphic(picture);
    if (black) cell->SetTextColour(CColour(0xFF000000u), false);
    return cell;
}

std::string TeamName(const std::string& id, bool shortName)
{
    std::string name;
    if (shortName)
        GetShortTeamName(StringToInt(id), name);
    else
        GetTeamName(StringToInt(id), name);
    return name;
}

// The four cells of one side of row n: number, name (its picture shows the card), rating and
// goals; four blank cells once the side's players have run out.
void AddRatingCells(CListBox* list, const CMatchStatsSide& side, int sideNumber, size_t n,
                    const std::vector<std::string>& players)
{
    // The suffix is the side number followed by the row, so side 2, row 4 gives cells "No24",
    // "Name24", "Rat24" and "Goal24".
    const std::string suffix = std::to_string(sideNumber) + std::to_string(n);
    // Rows past this side's players get a single blank space as text and keep the default text
    // colour.
    if (n >= players.size()) {
        list->AddChild(RatingCell("No" + suffix, " ", 2, "HalfTime\\Data1", false));
        list->AddChild(RatingCell("Name" + suffix, " ", 0, "HalfTime\\Data2", false));
        list->AddChild(RatingCell("Rat" + suffix, " ", 2, "HalfTime\\Data3", false));
        list->AddChild(RatingCell("Goal" + suffix, " ", 2, "HalfTime\\Data4", false));
        return;
    }
    const std::string& id = players[n];
    std::string number;
    {
        // The squad number is copied out under the player record's lock, and the lock is released
        // before any cell is built.
        CPlayerData* player = PlayerToShow(id);
        CRecordLock hold(*player);
        number = player->SQUAD_NUMBER;
    }
    list->AddChild(RatingCell("No" + suffix, number, 2, "HalfTime\\Data1", false));

    // Token n of PCARDS picks the name cell's picture: "Y" and "R" get their own pictures, and
    // anything else, including a missing token, gets the plain one.
    const std::string card = TokenAt(SplitAtBlanks(side.PCARDS), n);
    const char* namePicture = card == "Y" ? "HalfTime\\Data2_y" : card == "R" ? "HalfTime\\Data2_r" : "HalfTime\\Data2";
    std::string first, surname;
    // A return of 0 from GetPlayerName counts as known. Only then does the name cell get the
    // command "PLYR=" plus the ID.
    const bool known = GetPlayerName(StringToInt(id), first, surname) == 0;
    CGraphicText* name = RatingCell("Name" + suffix, surname, 0, namePicture, true);
    if (known) name->SetCommandId("PLYR=" + id);
    list->AddChild(name);

    list->AddChild(RatingCell("Rat" + suffix, TokenAt(SplitAtBlanks(side.PFORM), n), 2, "HalfTime\\Data3", true));
    const std::string goals = TokenAt(SplitAtBlanks(side.PGOALS), n);
    // Goals that read as zero show an empty cell. For example, "0" shows nothing and "2" shows
    // "2".
    list->AddChild(RatingCell("Goal" + suffix, StringToInt(goals) == 0 ? "" : goals, 2, "HalfTime\\Data4", true));
}

} // namespace

void CHalfTimeScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // The base class sees every event first, including "MATCHID".
    CScreen::HandleEvent(target, message);
    if (target == "MATCHID") {
        FillStatistics(message);
        return;
    }
    // Every target below reacts only to a left-button-up; other messages end here.
    if (message != "LUp") return;
    if (target == "SubstituteBut" || target == "SubsPopUpSubmit" || target == "SubsPopUpDiscard") {
        SubstitutesEvent(target);
    } else if (target == "TacticsBut") {
        // The pop-up opens on the current formation, style and aggression codes.
        OpenTacticsPopUp(*this, Tactics(), m_FormationCode, m_StyleCode, m_Aggression);
    } else if (target == "TacticsCancel") {
        // SendTactics reads all three cyclers and hides the pop-up. "TacticsSubmit" below only
        // hides it, leaving the codes as the cyclers last set them.
        SendTactics();
    } else if (target == "TacticsSubmit") {
        m_TacticsPopUp->HideAndRedraw();
    } else if (target == "FormButLft" || target == "FormButRht") {
        // A formation change resends both the formation picture and the pitch picture, the latter
        // chosen from the current style code.
        m_FormationCode = FormationForIndex(m_FormationCycler->GetSelection());
        SendEvent("TacticsForm", "ChangeGraphic=tacticspopup\\" + m_FormationCode);
        SendEvent("TacticsPitch", "ChangeGraphic=" + PitchOfStyle(m_StyleCode));
    } else if (target == "StyleButLft" || target == "StyleButRht") {
        // A style change touches only the pitch picture, then redraws the tactics pop-up.
        m_StyleCode = StyleForIndex(m_StyleCycler->GetSelection());
        SendEvent("TacticsPitch", "ChangeGraphic=" + PitchOfStyle(m_StyleCode));
        m_TacticsPopUp->Redraw();
    }
}

// Every use of the substitutes pop-up goes through here.
void CHalfTimeScreen::SubstitutesEvent(const std::string& target)
{
    if (target == "SubstituteBut") {
        // The pop-up is shown first and then set up with the current formation and style codes.
        m_Substitutes->ShowAndRedraw();
        m_Substitutes->Setup(m_FormationCode, m_StyleCode);
        return;
    }
    // Only Submit sends the substitutions for m_MatchId. Submit and Discard both hide the pop-up.
    if (target == "SubsPopUpSubmit") m_Substitutes->Submit(m_MatchId);
    m_Substitutes->HideAndRedraw();
}

void CHalfTimeScreen::SendTactics()
{
    // All three codes are taken from the cyclers at send time, so a cycler moved without a send
    // still goes out here.
    m_StyleCode = StyleForIndex(m_StyleCycler->GetSelection());
    m_Aggression = AggressionForIndex(m_AggressionCycler->GetSelection());
    m_FormationCode = FormationForIndex(m_FormationCycler->GetSelection());
    SendToServer("MATCHTACTICS|ID=" + m_MatchId + "|FORMATION=" + m_FormationCode + "|STYLE=" + m_StyleCode +
                 "|AGGRESSION=" + m_Aggression);
    m_TacticsPopUp->HideAndRedraw();
}

void CHalfTimeScreen::FillStatistics(const std::string& matchId)
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CMatchStatsData& stats = GetUserData()->MatchStats;
    {
        CRecordLock hold(stats);
        // Arrived is cleared before the request, so only a reply that comes after it can end the
        // wait.
        stats.Arrived = false;
    }
    SendToServer("GETMATCHSTATS|ID=" + matchId);
    CMatchStatsRecord record;
    // A reply about another match (a late one, say) is not this match's half time.
    const bool arrived = WaitForArrival("MATCHSTATS", [&] {
        CRecordLock hold(stats);
        if (!stats.Arrived || stats.Record.ID != matchId) return false;
        record = stats.Record;
        return true;
    });
    // The grid is rebuilt from nothing on every fill.
    m_RatingList->DeleteChildren();
    const CMatchStatsSide* sides[2] = {&record.Side1, &record.Side2};
    std::vector<std::string> players[2];
    for (int s = 0; s < 2; ++s) players[s] = SplitAtBlanks(sides[s]->PLAYERS);
    // Without a reply the grid is blank, not the ratings of an earlier half time.
    const size_t rows = arrived ? std::min(kRatingRows, std::max(players[0].size(), players[1].size())) : kRatingRows;
    for (size_t n = 0; n < rows; ++n)
        for (int s = 0; s < 2; ++s) AddRatingCells(m_RatingList, *sides[s], s + 1, n, players[s]);
    m_RatingList->Arrange(0, 0);
    m_RatingList->Arrange(100, 0);
    m_RatingList->Redraw();
    // Without a reply, the names, shirts, balance and score keep what Show set.
    if (!arrived) {
        Redraw();
        return;
    }

    const std::string& team1 = record.Side1.TEAM;
    const std::string& team2 = record.Side2.TEAM;
    const std::string home = TeamName(team1, false), away = TeamName(team2, false);
    SendEvent("HomeName", "ChangeText=" + home);
    SendEvent("AwayName", "ChangeText=" + away);
    SendEvent("PHomeName", "ChangeText=" + TeamName(team1, true));
    SendEvent("PAwayName", "ChangeText=" + TeamName(team2, true));

    std::string nationality[2];
    const std::string* teams[2] = {&team1, &team2};
    for (int s = 0; s < 2; ++s) {
        // A team request is sent, then the nationality is read from whatever the team record holds
        // at that moment, under its lock.
        SendToServer("GETTEAM|ID=" + *teams[s]);
        CTeamData* club = TeamToShow(*teams[s]);
        CRecordLock hold(*club);
        nationality[s] = club->NATIONALITY;
    }
    // Both sides in their home shirts.
    const std::string homeShirt = ShirtPictureName(nationality[0], home, "_home");
    const std::string awayShirt = ShirtPictureName(nationality[1], away, "_home");
    SendEvent("HomeShirt1", "ChangeGraphic=" + homeShirt);
    SendEvent("AwayShirt1", "ChangeGraphic=" + awayShirt);
    SendEvent("HomeShirt2", "ChangeGraphic=" + homeShirt);
    SendEvent("AwayShirt2", "ChangeGraphic=" + awayShirt);

    // BALANCE holds three blank-separated numbers. For example, "24 50 26" becomes "24%", "50%"
    // and "26%", each separated by three line breaks.
    const std::vector<std::string> balance = SplitAtBlanks(record.BALANCE);
    SendEvent("Balance", "ChangeText=" + TokenAt(balance, 0) + "%\n\n\n" + TokenAt(balance, 1) + "%\n\n\n" +
                             TokenAt(balance, 2) + "%");
    // The score reads side 1 first, for example "2 : 1".
    SendEvent("TheScore", "ChangeText=" + record.Side1.SCORE + " : " + record.Side2.SCORE);
    Redraw();
}
