// The substitutions pop-up's drag and drop, its per-frame update and what it sends.
#include "data/accessors.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "platform/words.h"
#include "screens/match/substitute_screen.h"
#include "ui/screen_manager.h"

namespace {

// Row cells are named by their row number in AddRow, so a target starting with a digit is a row.
bool StartsWithDigit(const std::string& text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// Bench rows are 11 to 15; -1, the empty hand, counts as a line-up row here.
bool IsBench(int row)
{
    return row >= CSubstituteScreen::kLineUp && row < CSubstituteScreen::kRows;
}

} // namespace

// FillRows runs after the hand is cleared, so the held row gets its number and name back.
void CSubstituteScreen::PutBack()
{
    m_InHand = -1;
    m_InHandPopUp->HideAndRedraw();
    FillRows();
}

// The label is placed 10 pixels right of and below the pointer. The name comes from the club's
// Players map through the row's squad id. A row with no squad id leaves the label's text
// unchanged.
void CSubstituteScreen::PickUp(int row)
{
    m_InHand = row;
    int x = 0, y = 0;
    GetMouseState(&x, &y);
    m_InHandPopUp->SetPosition(x + 10, y + 10);
    m_InHandPopUp->ShowAndRedraw();
    CPlayerData* player = nullptr;
    if (static_cast<size_t>(row) < m_SquadIds.size()) {
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        const auto found = club->Players.find(m_SquadIds[static_cast<size_t>(row)]);
        if (found != club->Players.end()) player = found->second;
    }
    if (player != nullptr) {
        std::string name;
        {
            CRecordLock hold(*player);
            name = player->NAME;
        }
        SendEvent("InHandName", "ChangeText=" + name);
    }
    FillRows();
}

// A player moved between two line-up rows swaps places. A move between the bench and the line-up
// makes a pair, but only while no swap is pending. A move between two bench rows changes nothing.
// Example: with the pair in 12, out 3 stored, dropping 12 on 3 again frees that slot. Dropping 12
// on 5 matches on the incoming row and stores nothing. A new pair takes the first free slot and is
// ignored when all five are taken.
void CSubstituteScreen::Drop(int row)
{
    const int held = m_InHand;
    const bool heldOnBench = IsBench(held), rowOnBench = IsBench(row);
    if (!heldOnBench && !rowOnBench) {
        // The swap stays in the pop-up until the server takes the new order: the club record
        // keeps the line-up that the server last sent.
        if (static_cast<size_t>(held) < m_SquadIds.size() && static_cast<size_t>(row) < m_SquadIds.size())
            std::swap(m_SquadIds[static_cast<size_t>(held)], m_SquadIds[static_cast<size_t>(row)]);
        std::swap(g_SubsOrder[held], g_SubsOrder[row]);
        std::swap(g_SubsLineup[held], g_SubsLineup[row]);
        g_SubsOrderChanged = 1;
    } else if (heldOnBench != rowOnBench && !g_SubsOrderChanged) {
        const int in = heldOnBench ? held : row, out = heldOnBench ? row : held;
        bool matched = false;
        for (int k = 0; k < 5 && !matched; ++k) {
            if (g_SubsIn[k] != in && g_SubsOut[k] != out) continue;
            matched = true;
            // The same pair dropped again is withdrawn; an overlapping one is not stored.
            if (g_SubsIn[k] == in && g_SubsOut[k] == out) g_SubsIn[k] = g_SubsOut[k] = -1;
        }
        for (int k = 0; k < 5 && !matched; ++k) {
            if (g_SubsIn[k] != -1) continue;
            g_SubsIn[k] = in;
            g_SubsOut[k] = out;
            matched = true;
        }
    }
    PutBack();
}

// While a player is held, a left button on anything but a row, or any right button, returns him.
// The base pop-up sees the event first. A left release on a row then picks up, puts back (same
// row) or drops. Unavailable bench rows ignore the click.
void CSubstituteScreen::HandleEvent(const std::string& target, const std::string& message)
{
    if (IsVisible() && m_InHand >= 0) {
        const bool left = message == "LUp" || message == "LDwn", right = message == "RUp" || message == "RDwn";
        if ((left && !StartsWithDigit(target)) || right) PutBack();
    }
    CPopUp::HandleEvent(target, message);
    if (message != "LUp" || !StartsWithDigit(target) || !IsVisible()) return;
    const int row = StringToInt(target);
    if (row < 0 || row >= kRows) return;
    if (IsBench(row) && !g_SubsBenchAvailable[row - kLineUp]) return;
    if (m_InHand < 0) PickUp(row);
    else if (row == m_InHand) PutBack();
    else Drop(row);
}

void CSubstituteScreen::Update()
{
    if (IsVisible() && m_InHand >= 0) {
        int x = 0, y = 0;
        GetMouseState(&x, &y);
        // The label follows the pointer 10 pixels to its right at the same height, whereas PickUp
        // placed it 10 pixels lower.
        m_InHandPopUp->MoveTo(x + 10, y);
    }
    CPopUp::Update();
}

// A pending swap takes priority, and the pairs are then neither sent nor freed. PLAYERS lists, for
// each line-up row, the id at place g_SubsOrder[row] of the club's PLAYERS, each followed by a
// blank. After rows 0 and 1 are swapped it starts with the second id, then the first.
bool CSubstituteScreen::Submit(std::string matchId)
{
    if (g_SubsOrderChanged) {
        CTeamData* club = GetMyTeam();
        std::vector<std::string> ids;
        std::string formation, style, aggression;
        {
            CRecordLock hold(*club);
            ids = SplitWords(club->PLAYERS);
            formation = club->FORMATION;
            style = club->STYLE;
            aggression = club->AGGRESSION;
        }
        std::string players;
        for (int row = 0; row < kLineUp; ++row) {
            const size_t place = static_cast<size_t>(g_SubsOrder[row]);
            players += (place < ids.size() ? ids[place] : std::string()) + " ";
        }
        SendToServer("MATCHTACTICS|ID=" + matchId + "|FORMATION=" + formation + "|STYLE=" + style +
                     "|AGGRESSION=" + aggression + "|PLAYERS=" + players);
        return true;
    }
    // Each slot is freed as it is added to the line. With no pending pair nothing is sent and the
    // result is false.
    std::string in, out;
    for (int k = 0; k < 5; ++k) {
        if (g_SubsIn[k] < 0) continue;
        const auto id = [this](int row) {
            return static_cast<size_t>(row) < m_SquadIds.size() ? m_SquadIds[static_cast<size_t>(row)] : 0;
        };
        in += std::to_string(id(g_SubsIn[k])) + " ";
        out += std::to_string(id(g_SubsOut[k])) + " ";
        g_SubsIn[k] = g_SubsOut[k] = -1;
    }
    if (in.empty()) return false;
    SendToServer("MATCHSUBSTITUTE|ID=" + matchId + "|ADD=" + in + "|REMOVE=" + out);
    return true;
}
