#pragma once
// "SubstituteScr": the in-match substitutions pop-up shared by the match-day and half-time
// screens. The manager drags players between eleven line-up rows (0 to 10) and five bench rows
// (11 to 15): line-up to bench pairs a substitute with the player he replaces, line-up to
// line-up swaps two players' places. Its owner shows it, calls Setup, and handles the releases
// of "SubsPopUpSubmit" (Submit, then hide) and "SubsPopUpDiscard" (hide).
#include "platform/tokenizer.h"
#include "ui/popup.h"

#include <string>
#include <vector>

class CTableListBox;

// One set for every instance: only one pop-up is ever visible.
extern int g_SubsIn[5];                       // incoming bench row of each pending pair, -1 free
extern int g_SubsOut[5];                      // outgoing line-up row of each pending pair, -1 free
extern unsigned char g_SubsOrderChanged;      // two line-up rows were swapped
extern unsigned char g_SubsBenchAvailable[5]; // bench rows 11 to 15 that may come on
extern int g_SubsOrder[11];                   // place in PLAYERS of the player in each line-up row
extern std::string g_SubsLineup[11];          // status letter of the player in each line-up row

class CSubstituteScreen : public CPopUp {
public:
    static constexpr int kLineUp = 11;
    static constexpr int kRows = 16;

    CSubstituteScreen();
    ~CSubstituteScreen() override;

    // Keeps the owner's formation and style codes, loads the own club and fills the rows.
    void Setup(const std::string& formation, const std::string& style);
    // Sends MATCHTACTICS after a swap, else one MATCHSUBSTITUTE of the pending pairs; true
    // when a line was sent.
    bool Submit(std::string matchId);
    // Rebuilds the 16 rows from the own club record and the globals.
    void FillRows();

    void Show() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    int GetInHandRow() const { return m_InHand; }
    const std::vector<int>& GetSquadIds() const { return m_SquadIds; }

private:
    void PutBack();
    void PickUp(int row);
    void Drop(int row);
    void FreeSlots();
    void AddRow(int row, const std::vector<std::string>& ids, const std::vector<std::string>& states);

    CTableListBox* m_TeamList = nullptr;
    CTableListBox* m_SubsList = nullptr;
    std::vector<int> m_SquadIds;
    int m_InHand = -1;
    CPopUp* m_InHandPopUp = nullptr;
    std::string m_Formation;
    std::string m_Style;
};
