#pragma once
// "HalfTimeScr": between the two halves of a live match of the own club. Shows the first-half
// score, balance, names, shirts and player ratings, lets the manager change formation, style and
// aggression and make substitutions, and goes back to "MatchDayScr" when the second half starts.
#include "screens/match/match_tactics_popup.h"
#include "ui/screen.h"

#include <string>

class CListBox;
class CListButton;
class CPopUp;
class CSubstituteScreen;

class CHalfTimeScreen : public CScreen {
public:
    CHalfTimeScreen();
    ~CHalfTimeScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    const std::string& GetMatchId() const { return m_MatchId; }
    const std::string& GetFormationCode() const { return m_FormationCode; }
    const std::string& GetStyleCode() const { return m_StyleCode; }
    const std::string& GetAggression() const { return m_Aggression; }

private:
    void FillStatistics(const std::string& matchId);
    void SendTactics();
    void SubstitutesEvent(const std::string& target);
    CTacticsPopUpParts Tactics() const;

    CPopUp* m_TacticsPopUp = nullptr;
    std::string m_FormationCode;
    std::string m_StyleCode;
    std::string m_Aggression;
    CListBox* m_RatingList = nullptr;
    std::string m_MatchId;
    CListButton* m_FormationCycler = nullptr;
    CListButton* m_StyleCycler = nullptr;
    CListButton* m_AggressionCycler = nullptr;
    CSubstituteScreen* m_Substitutes = nullptr;
};
