#pragma once
// "FirstTeamScr": the starting eleven, the five substitutes and the reserves of the own club as
// rows, the eleven as numbered shirts on a pitch in the chosen formation. A click picks a
// player up and a second click puts him down on another place (the two swap); the whole
// choice goes to the server in one SETTEAM, with the club's stored tactics.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/screen.h"

class CListButton;
class CListBox;
class CPitch;
class CPlayerData;
class CPopUp;
class CTableListBox;

// A copy of the match-day record's started byte, taken every frame by the first-team screen;
// edits are refused while it is set.
extern unsigned char g_MatchInProgress;

class CFirstTeamScreen : public CScreen {
public:
    CFirstTeamScreen();
    ~CFirstTeamScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void FillTeamLists();
    void FillReserveList();
    void RefreshLists();

    const std::vector<int32_t>& GetLineUp() const { return m_LineUp; }
    const std::string& GetFormation() const { return m_Formation; }
    int GetPlaceInHand() const { return m_InHand; }
    bool IsAwaitingReply() const { return m_Awaiting; }
    bool HasUnsentChanges() const { return m_Changed; }

private:
    // The record of a line-up place from the club's map, or null (no entry is ever added).
    CPlayerData* PlayerAt(size_t place);
    // The seven cells of one row, named by the place, into the list.
    void AddRow(CListBox* list, size_t place, const std::string& slotPosition, bool reserve);
    void AddEmptyRow(CListBox* list, size_t place);
    void ArrangeLists();
    void SelectFormation();
    void Send();
    void PickUp(int place);
    void PutDown(int place);

    CTableListBox* m_TeamList = nullptr;
    CTableListBox* m_SubsList = nullptr;
    CTableListBox* m_ReserveList = nullptr;
    CPitch* m_Pitch = nullptr;
    CListButton* m_FormationButton = nullptr;
    CPopUp* m_ChangeBox = nullptr;
    CPopUp* m_Submitted = nullptr;
    CPopUp* m_InHandPopUp = nullptr;

    bool m_Changed = false;
    bool m_Awaiting = false;
    // The own club's TEAM reply count when the last SETTEAM went out; a higher count answers it.
    unsigned m_RepliesAtSend = 0;
    // A put-down or a cancel rebuilds the rows at the next Update, never inside the click that
    // came from one of those rows.
    bool m_RebuildPending = false;
    std::string m_PendingScreen;
    std::string m_ShirtPicture;
    std::vector<int32_t> m_LineUp;
    int m_InHand = -1;
    std::string m_Formation;
    std::string m_SavedFormation;
    std::string m_Style;
};
