#pragma once
// The club pop-up "ViewClubScr": a club's name, stadium, formation, division, chairman,
// manager, shirts and squad rows (a right-click on a name opens that player), and the button
// that hands the club to the friendly pop-up. The ID "9999999" shows the credits instead.
#include <string>

#include "ui/popup.h"

class CListBox;

class CViewClubScreen : public CPopUp {
public:
    static constexpr const char* kCreditsId = "9999999";
    // Name and role pairs of the credits page, "_" standing for a blank.
    static constexpr const char* kCredits =
        "Tarnwick_Developers Client_programming Tarnwick_Artists Pictures_and_layouts "
        "Tarnwick_Testers Testing Our_Players Everything_else";

    CViewClubScreen();

    // Clears the texts, shirts and rows.
    void Show() override;
    // Fetches the club, its manager, stadium and players and shows them; bounded waits,
    // showing what arrived.
    void ShowClub(std::string clubId);
    const std::string& GetShownClubId() const { return m_ShownClubId; }

    void HandleEvent(const std::string& target, const std::string& message) override;

private:
    void ShowCredits();
    void SetTexts(const std::string (&texts)[7]);
    void AddRow(int row, const std::string (&cells)[6], bool euTick, const std::string& playerId);
    void FinishRows();

    CListBox* m_PlayerList;
    CScreenObject* m_NameCell = nullptr;
    std::string m_ShownClubId;
};
