#pragma once
// The arrange-friendly pop-up of the common frame: the manager picks an opponent, a date, a
// time and the venue, asks the server for the times that can be played and offers one of them.
#include "ui/popup.h"

#include <cstdint>
#include <string>

class CDialogue;
class CListBox;
class CListButton;

class CFriendlyPopup : public CPopUp {
public:
    CFriendlyPopup();
    ~CFriendlyPopup() override;

    void Show() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    void ShowTeamSelection(bool pick);
    void ShowDateTimeSelection();

    int32_t GetOfferTime() const { return m_OfferTime; }
    int32_t GetOpponentId() const { return m_OpponentId; }

private:
    void OnPress(const std::string& target);
    void MoveOfferTime(int32_t seconds);
    std::string Venue() const;

    std::string m_OpponentName = "z";
    int32_t m_OfferTime = 0;
    int32_t m_OpponentId = -1;
    CDialogue* m_Dialogue = nullptr;
    CListButton* m_DateSelect = nullptr;
    CListButton* m_TimeSelect = nullptr;
    CListButton* m_TeamSelect = nullptr;
    CListButton* m_VenueSelect = nullptr;
    CListBox* m_OfferList = nullptr;
    int32_t m_EarliestTime = 0;
    int32_t m_SlotTimes[3] = {};
};
