#pragma once
// "MatchInfoPopUpScr": the frame's pop-up of one finished match's statistics, the two club
// names and the eleven statistic pairs, opened by a results row's "MatchStats" + ID button.
#include "ui/popup.h"

#include <string>

class CTextData;

class CMatchStatsPopUp : public CPopUp {
public:
    CMatchStatsPopUp();
    ~CMatchStatsPopUp() override;

    // Shows the pop-up and its children as one redraw, which the caller makes.
    void Show() override;
    // Waits (bounded) for the statistics of that match and shows them; closes the frame's
    // wait box.
    void Fill(const std::string& matchId);

private:
    CTextData* m_HomeName = nullptr;
    CTextData* m_AwayName = nullptr;
};
