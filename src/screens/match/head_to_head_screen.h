#pragma once
// "HeadToHeadScr": the own club's next match (its kind, kick-off, the last three meetings, both
// clubs with their managers, injuries, suspensions and player to watch) and the waiting room of
// a match day, which hands over to the pre-match animation and the live match by itself.
#include "ui/screen.h"

#include <ctime>
#include <string>

class CGraphicText;
class CListBox;
class CPopUp;
class CStaticGraphic;
class CTextObject;
struct CNextRecord;

// "hh:mm" and two blanks.
std::string FormatHourMinute(const std::tm& time);
// "Sat 23rd", and with the month "Sat 23rd March".
std::string FormatDayMonth(const std::tm& time, bool withMonth);
// The match type of a competition code and, for a cup, the name of its round ("FA Cup Quarter
// Final"); a round given but not named leaves a blank at the end.
std::string MatchTypeText(const std::string& division, const std::string& round);

class CHeadToHeadScreen : public CScreen {
public:
    CHeadToHeadScreen();
    ~CHeadToHeadScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    // Writes the man-marking rows and their headings from the two clubs and the row choices.
    void FillPlayerRows();

    const std::string& GetHomeTeamId() const { return m_HomeTeamId; }
    const std::string& GetAwayTeamId() const { return m_AwayTeamId; }
    bool IsOwnClubAtHome() const { return m_OwnClubAtHome; }
    int GetMarkingStep() const { return m_MarkingStep; }
    int GetHomeRowChoice() const { return m_HomeRowChoice; }
    int GetAwayRowChoice() const { return m_AwayRowChoice; }

private:
    void TakeNextMatch(const CNextRecord& next);
    void Fill(const CNextRecord& next);
    void FillPreviousMeetings(const std::string& opponent);
    std::string ClubDetails(const std::string& teamId, std::string& nationality);
    void FillPanel(CListBox* panel, bool home, const std::string& teamId, const std::string& manager);
    void RowClicked(bool homeRow, int row);

    CGraphicText* m_PrevAwayNames[3] = {};
    CGraphicText* m_PrevHomeNames[3] = {};
    CTextObject* m_HomeName = nullptr;
    CTextObject* m_AwayName = nullptr;
    CStaticGraphic* m_AwayShirt = nullptr;
    CStaticGraphic* m_HomeShirt = nullptr;
    std::string m_HomeTeamId;
    std::string m_AwayTeamId;
    CListBox* m_HomePanel = nullptr;
    CListBox* m_AwayPanel = nullptr;
    CTextObject* m_MatchType = nullptr;
    CScreenObject* m_MatchTypeBox = nullptr;
    // The match type's band as the layout gives it: a wrapped name never makes it shorter.
    int m_MatchTypeBand = 0;
    CPopUp* m_Help = nullptr;
    bool m_OwnClubAtHome = false;
    bool m_NextMatchTaken = false;
    int m_MarkingStep = 0;
    int m_HomeRowChoice = -1;
    int m_AwayRowChoice = -1;
};
