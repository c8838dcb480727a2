#pragma once
// The team-of-the-week screen "TeamOfWeekScr": each league division's eleven players of the
// week on a pitch (shirt, name, club), one division at a time behind five tabs. Every showing
// asks for all five divisions and fills the tables below; the tabs only redisplay them.
#include <string>

#include "ui/screen.h"

class CStaticGraphic;
class CTabButtonA;
class CTextObject;
struct CTowEntry;

// 1 where a division's place holds a player, else 0; by division, then place.
extern int g_TowSlotFilled[5][11];

class CTeamOfWeekScreen : public CScreen {
public:
    static constexpr int kDivisions = 5;
    static constexpr int kPlaces = 11;
    // Division codes of requests and records, by division number.
    static const char* const kDivisionCodes[kDivisions];

    CTeamOfWeekScreen();
    ~CTeamOfWeekScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;
    void ShowDivision(int division);

private:
    // Fills one division's eleven places from its record.
    void FillDivision(int division, const CTowEntry& entry);

    CTabButtonA* m_Tabs[kDivisions] = {};
    std::string m_PlayerNames[kDivisions * kPlaces];
    std::string m_ShirtPictures[kDivisions * kPlaces];
    std::string m_ClubNames[kDivisions * kPlaces];
    std::string m_PlayerIds[kDivisions * kPlaces];
    std::string m_ClubIds[kDivisions * kPlaces];
    CStaticGraphic* m_Boxes[kPlaces] = {};
    CStaticGraphic* m_Shirts[kPlaces] = {};
    CTextObject* m_Names[kPlaces] = {};
    CTextObject* m_ClubTexts[kPlaces] = {};
    // Stands for the eleven places of a division that has no player at all.
    CTextObject* m_EmptyNote = nullptr;
};
