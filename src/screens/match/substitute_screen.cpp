#include "screens/match/substitute_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/list_box.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> tokens;
    CTokenizer walk(text, " ");
    while (walk.HasMoreTokens()) tokens.push_back(walk.NextToken());
    return tokens;
}

namespace {

constexpr int kListed = 16;  // the eleven and the five substitutes

} // namespace

CSubstituteScreen::CSubstituteScreen() : CPopUp("SubstituteScr")
{
    SetWidth(800);  // full screen, so that its redraw covers its children
    SetHeight(600);
    AddChild(new CStaticGraphic("SubsBox", "", 0, 0));
    m_Rows = new CListBox("SubsRows", "", 1, CColour(0u));
    AddChild(m_Rows);
    AddChild(new CSelectButton("SubsPopUpSubmit", "SUBMIT", GetFont("mbRoman14"), 100, 100, "generic\\nographic"));
    AddChild(new CSelectButton("SubsPopUpDiscard", "DISCARD", GetFont("mbRoman14"), 100, 100, "generic\\nographic"));
}

void CSubstituteScreen::Setup(const std::string& formation, const std::string& style)
{
    m_Formation = formation;
    m_Style = style;
    CTeamData* club = GetMyTeam();
    club->Lock();
    m_Players = SplitWords(club->PLAYERS);
    m_States = SplitWords(club->PLAYER_STATUS);
    club->Unlock();
    m_In.clear();
    m_Out.clear();

    m_Rows->DeleteChildren();
    const int listed = std::min<int>(kListed, static_cast<int>(m_Players.size()));
    for (int k = 0; k < listed; ++k) {
        std::string first, surname;
        GetPlayerName(StringToInt(m_Players[k]), first, surname);
        std::string row = (k < 11 ? std::to_string(k + 1) : std::string("SUB")) + "  " + surname;
        auto* line = new CTextObject("SubsRow" + std::to_string(k), row, "mbRoman14", CColour(0u),
                                     CColour(0xFFFFFFFFu), 0, 0, 240, 18, false, "");
        line->SetStyle(0, true, false, false);
        m_Rows->AddChild(line);
    }
    // Rows made after the pop-up was shown start hidden.
    if (IsVisible()) m_Rows->Show();
    m_Rows->Arrange(0, 0);
    if (IsVisible()) Redraw();
}

bool CSubstituteScreen::AddSubstitution(const std::string& in, const std::string& out)
{
    if (UsedSlots() >= kSlots) return false;
    auto has = [&](const std::string& id) { return std::find(m_Players.begin(), m_Players.end(), id) != m_Players.end(); };
    if (!has(in) || !has(out) || in == out) return false;
    m_In.push_back(in);
    m_Out.push_back(out);
    return true;
}

bool CSubstituteScreen::Submit(const std::string& matchId)
{
    if (m_In.empty()) return false;
    std::string add, remove;
    for (size_t k = 0; k < m_In.size(); ++k) {
        add += (k == 0 ? "" : " ") + m_In[k];
        remove += (k == 0 ? "" : " ") + m_Out[k];
    }
    SendToServer("MATCHSUBSTITUTE|ID=" + matchId + "|ADD=" + add + "|REMOVE=" + remove);
    m_In.clear();
    m_Out.clear();
    return true;
}
