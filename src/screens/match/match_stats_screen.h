#pragma once
// "MatchStatsScr": the statistics of the match just finished, reached from the match-day
// screen at full time: both clubs with names, short names and shirts, each manager's points,
// eleven statistics side by side, the attendance and the balance of play, and a button to the
// frame's player ratings pop-up.
#include "ui/screen.h"

class CStaticGraphic;
class CTextData;

class CMatchStatsScreen : public CScreen {
public:
    CMatchStatsScreen();
    ~CMatchStatsScreen() override;

    // Waits (bounded) for the statistics that the match-day screen asked for and shows them.
    void Show() override;

private:
    CStaticGraphic* m_HomeShirt = nullptr;
    CStaticGraphic* m_AwayShirt = nullptr;
    CTextData* m_HomeName = nullptr;
    CTextData* m_AwayName = nullptr;
};

// "%d,%03d" of the thousands and the rest, a negative number plainly; a text that is no number
// counts as 0.
std::string AttendanceText(const std::string& attendance);
// The three blank-separated values as percentages on lines 1, 4 and 7.
std::string BalanceText(const std::string& balance);
