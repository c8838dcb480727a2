#pragma once
// "PlayerStatsScr": the frame's pop-up of the last received match's players, 16 rows a side
// of squad number, name (its bar marks a card or, at home, an injury), rating and goals.
#include "ui/popup.h"

#include <string>

class CListBox;
class CTextData;

class CShowPlayerStats : public CPopUp {
public:
    static constexpr int kRows = 16;

    CShowPlayerStats();
    ~CShowPlayerStats() override;

    // Fills both lists from the store's statistics once they have arrived (bounded), asking
    // the server for every player first; closes the frame's wait box.
    void ShowMatch();

private:
    struct Words;
    void AddRow(CListBox* list, const Words& side, int row, bool home);

    CListBox* m_HomeList = nullptr;
    CListBox* m_AwayList = nullptr;
    CTextData* m_HomeName = nullptr;
    CTextData* m_AwayName = nullptr;
};
