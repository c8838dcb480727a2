#pragma once
// The training screen "TrainingScr": the own squad in five tabbed groups, each player with a
// cycler of the training choices that suit his position. Changes are collected and sent in
// one SETTRAINING request; leaving with unsent changes asks first. TRAINING reports from the
// server are written into the players' records and the rows refilled, one report a frame.
#include <string>
#include <vector>

#include "ui/screen.h"

class CListBox;
class CPopUp;
class CTabButtonA;

// Label and code pairs of the training choices for each position code.
extern const std::string g_TrainingOptionsGK, g_TrainingOptionsSW, g_TrainingOptionsLWB,
    g_TrainingOptionsRWB, g_TrainingOptionsCD, g_TrainingOptionsLB, g_TrainingOptionsRB,
    g_TrainingOptionsAM, g_TrainingOptionsRM, g_TrainingOptionsCM, g_TrainingOptionsDM,
    g_TrainingOptionsLM, g_TrainingOptionsST;

class CTrainingScreen : public CScreen {
public:
    static constexpr int kGroups = 5;

    CTrainingScreen();
    ~CTrainingScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    // Whether the first word of the position belongs to the current group.
    bool PlayerInGroup(std::string position) const;
    // The pair index of the code in the list of the position word; the number of pairs when
    // the list does not hold it.
    static int GetTrainingOptions(std::string code, std::string position);
    // The option list of a position word.
    static const std::string& OptionsFor(const std::string& word);
    void FillRows();

    int GetGroup() const { return m_Group; }
    bool HasUnsentChanges() const { return m_Changed; }
    const std::string& GetEditIds() const { return m_EditIds; }
    const std::string& GetEditCodes() const { return m_EditCodes; }

private:
    static void DeleteRows(CListBox* list);
    void RecordChange(int player, const std::string& code);
    // The code the user chose for the player since the last send, or nothing.
    bool FindEdit(const std::string& player, std::string& code) const;
    void ClearEdits();
    void SendTraining();
    void ShowGroup(const std::string& tab);
    void TakeReport();

    int m_Group = 0;
    CPopUp* m_Panels[kGroups] = {};
    CListBox* m_Lists[kGroups] = {};
    CTabButtonA* m_SquadTab = nullptr;
    CPopUp* m_Submitted = nullptr;
    CPopUp* m_Change = nullptr;
    std::string m_PendingScreen;
    std::string m_EditIds = " ";
    std::string m_EditCodes = " ";
    bool m_Changed = false;
    // The player whose cycler arrow was just released: only his next code report is a change.
    int m_SteppedPlayer = -1;
};
