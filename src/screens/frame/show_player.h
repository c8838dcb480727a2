#pragma once
// The player pop-up "ShowPlayerScr": one player's card with shirts, history, season and
// information lines, and the sell, contract and sack buttons whose captions depend on whose
// player it is. The frame opens it (Show, ShowPlayer, Redraw) and handles its buttons.
#include <string>

#include "ui/data_text.h"
#include "ui/popup.h"

class CSelectButton;

// The working copy of one fill; entry 0 of each array is not used.
struct CPlayerViewRecord {
    std::string Team, Name, SquadNumber;
    std::string History[4];
    std::string Season[8];
    std::string Info[21];
};

// The nationality's name for a two-letter code; "????" for a code the table lacks.
void GetNationalityName(const char* code, std::string* name);

// Texts of the card, each for a field as received.
std::string PlayerDateText(const std::string& seconds);     // "01/03/01"; "" when not a date
std::string WeightText(const std::string& pounds);          // "11 st 6 lbs"
std::string HeightText(const std::string& inches);          // "5 ft 11 in"

// A line of the card: a value wider than its box (a long club or player name) is drawn cut at
// a whole character with an ellipsis; the line still holds the whole value.
class CCardLine : public CTextData {
public:
    using CTextData::CTextData;
    void Draw() override;
    void DrawAll() override;
    // The value as the line draws it.
    std::string GetFittedText() const;
};

class CShowPlayerScreen : public CPopUp {
public:
    CShowPlayerScreen();

    // Clears the card and shows the pop-up.
    void Show() override;
    // Fetches the player and his club and fills the card; waits are bounded, and a player
    // that never arrives leaves the card empty.
    void ShowPlayer(std::string playerId);
    std::string GetPlayerId() const { return m_PlayerId; }

private:
    bool ReadPlayer(const std::string& playerId, CPlayerViewRecord& view, std::string& status);
    void SetButtons(const std::string& club, const std::string& status, bool known);

    std::string m_PlayerId;
    CSelectButton* m_SellButton;
    CSelectButton* m_ContractButton;
    CSelectButton* m_SackButton;
};
