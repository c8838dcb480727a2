#pragma once
// "TacticsScr": captain, set-piece takers, style, aggression, formation, marking and free role
// of the own club's next match, with the starting eleven as shirts on a pitch. The selection
// goes to the server in one SETTEAM; leaving with unsent changes asks first.
#include <string>
#include <vector>

#include "screens/club/tactics_vocabulary.h"
#include "ui/screen.h"

class CListButton;
class CPitch;
class CPlayerData;
class CPopUp;

class CTacticsScreen : public CScreen {
public:
    CTacticsScreen();
    ~CTacticsScreen() override;

    void Show() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    void FillPlayerMenus();
    void GatherSelection();
    void FillPitch();
    void SubmitTeam();

    const CTeamSelection& GetSelection() const { return m_Selection; }
    bool HasUnsentChanges() const { return m_Changed; }

    // Pickers in the screen's order; the first eleven and the free role stand for players.
    enum Picker {
        kCaptain, kPen0, kPen1, kPen2, kPen3, kPen4, kFKick0, kFKick1, kFKick2, kCorners0, kCorners1,
        kStyle, kAggression, kFreeRole, kMarking, kFormation, kPickerCount
    };

private:
    static bool IsPlayerPicker(int picker) { return picker <= kCorners1 || picker == kFreeRole; }
    // The line-up's IDs; places past its end read as "".
    std::vector<std::string> LineUp() const;
    // Waits once, with one bound, for the records of the starting eleven (online only).
    void WaitForStartingEleven(const std::vector<std::string>& ids);
    // The record of a line-up place, or null for an empty place or one that never arrived.
    CPlayerData* PlayerOfPlace(const std::string& id);

    CListButton* m_Pickers[kPickerCount] = {};
    std::string m_PickerIds[kPickerCount];
    CPitch* m_Pitch = nullptr;
    CPopUp* m_Submitted = nullptr;
    CPopUp* m_ChangeBox = nullptr;
    CTeamSelection m_Selection;
    CTeamSelection m_LastSent;
    std::string m_ShirtPicture;
    std::string m_PendingScreen;
    bool m_Changed = false;
};
