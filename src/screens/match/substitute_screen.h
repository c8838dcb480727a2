#pragma once
// "SubstituteScr": the in-match substitutions pop-up shared by the match screens. Its owner
// shows it, calls Setup and handles the releases of "SubsPopUpSubmit" and "SubsPopUpDiscard".
#include "ui/popup.h"

#include <string>
#include <vector>

class CListBox;

// The blank-separated words of a text (IDs of a line-up, numbers of a balance).
std::vector<std::string> SplitWords(const std::string& text);

class CSubstituteScreen : public CPopUp {
public:
    static constexpr int kSlots = 5;

    CSubstituteScreen();

    // Loads the own club's line-up and states, clears the slots and lists the players.
    void Setup(const std::string& formation, const std::string& style);
    // Fills the next free slot: false when all are used or either player is not in the squad.
    bool AddSubstitution(const std::string& in, const std::string& out);
    // Sends one MATCHSUBSTITUTE of the used slots for the match and clears them; false, and
    // nothing sent, when no slot is used.
    bool Submit(const std::string& matchId);

    int UsedSlots() const { return static_cast<int>(m_In.size()); }

private:
    CListBox* m_Rows = nullptr;
    std::string m_Formation;
    std::string m_Style;
    std::vector<std::string> m_Players;
    std::vector<std::string> m_States;
    std::vector<std::string> m_In;
    std::vector<std::string> m_Out;
};
