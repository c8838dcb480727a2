#pragma once
// The league tables screen: the table of one of the five league divisions at a time, chosen
// with tabs, and two pop-ups for the shown division, the fifteen worst disciplinary offenders
// and the fifteen top goal scorers. Every division's table and pop-up lists are kept as text,
// written to "Data\MYTABLES.TXT" when the screen is left online and shown from there offline.
#include "ui/screen.h"

#include <string>
#include <vector>

class CListBox;
class CPopUp;
class CTabButtonA;
class CTextData;
class CTextObject;

// Set by entering the screen and by every tab; the offline update rebuilds the emptied lists
// once and clears it.
extern int g_TablesRebuildPending;

// The text the screen keeps of all five divisions, in division order (premiership, division
// one, two, three, conference). Table row r holds position r + 1; "-1" in every field marks a
// row not received. Pop-up place 0 is the first of the server's list.
struct CLeagueTablesText {
    static constexpr int kDivisions = 5;
    static constexpr int kRows = 24;
    static constexpr int kPlaces = 15;

    std::string m_OffenderName[kDivisions][kPlaces];
    std::string m_OffenderTeam[kDivisions][kPlaces];
    std::string m_OffenderYellow[kDivisions][kPlaces];
    std::string m_OffenderRed[kDivisions][kPlaces];
    std::string m_ScorerName[kDivisions][kPlaces];
    std::string m_ScorerTeam[kDivisions][kPlaces];
    std::string m_ScorerCupGoals[kDivisions][kPlaces];
    std::string m_ScorerLeagueGoals[kDivisions][kPlaces];
    std::string m_ScorerTotalGoals[kDivisions][kPlaces];
    std::string m_OffenderPlayerId[kDivisions][kPlaces];
    std::string m_OffenderTeamId[kDivisions][kPlaces];
    std::string m_ScorerPlayerId[kDivisions][kPlaces];
    std::string m_ScorerTeamId[kDivisions][kPlaces];

    std::string m_TablePosition[kDivisions][kRows];
    std::string m_TableClub[kDivisions][kRows];
    std::string m_TablePlayed[kDivisions][kRows];
    std::string m_TableWon[kDivisions][kRows];
    std::string m_TableDrawn[kDivisions][kRows];
    std::string m_TableLost[kDivisions][kRows];
    std::string m_TableFor[kDivisions][kRows];
    std::string m_TableAgainst[kDivisions][kRows];
    std::string m_TablePoints[kDivisions][kRows];
    std::string m_TableForm[kDivisions][kRows];

    // Every table field of every division := "-1".
    void ResetTables();
};

// The local copy's fields in file order: 1200 table fields, then 675 pop-up fields, each of
// the latter followed by the blank of its " ~" separator.
std::vector<std::string> TablesFileFields(const CLeagueTablesText& text);
// Fields read back in the same order; fields past the end read as empty. A pop-up field keeps
// the separator's blank at its end.
void ReadTablesFileFields(const std::vector<std::string>& fields, CLeagueTablesText& text);

// Zone label tones: blue, green and red light enough to read on the dark row boxes (the
// darker classic tones sink into them). The alpha byte stays 0: a tint, not a blend.
constexpr unsigned kTablesZoneBlue = 0x005C9DFFu, kTablesZoneGreen = 0x004CD44Cu, kTablesZoneRed = 0x00FF5A5Au;

// The label colour of a table position in a division (index 0 to 4), by the rules for rows
// from the server (online) or rebuilt from the kept text.
unsigned TablesZoneColour(int division, int position, bool online);

class CTablesScreen : public CScreen, public CLeagueTablesText {
public:
    CTablesScreen();
    ~CTablesScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void SaveTablesFile();
    void LoadTablesFile();

    // For tests and the benchmark.
    int GetShownDivision() const { return m_ShownDivision; }
    CListBox* GetDivisionList(int division) const { return m_DivisionLists[division]; }
    CPopUp* GetDisciplinePopUp() const { return m_DisciplinePopUp; }
    CPopUp* GetScorersPopUp() const { return m_ScorersPopUp; }
    // Empties every list and rebuilds them from the kept text as working offline does.
    void RebuildFromText();

private:
    void SelectDivision(int division);
    void FillDisciplinePopUp();
    void FillScorersPopUp();
    bool TakeDiscipline();
    bool TakeTableRow();
    void KeepTableRow(int division, const std::string* cells);
    void KeepWaitingRows();
    void RebuildEmptiedLists();
    void AddRow(int division, const std::string* cells, const std::string& position, const std::string& teamId,
                bool online);

    CPopUp* m_DivisionPopUps[kDivisions] = {};
    CListBox* m_DivisionLists[kDivisions] = {};
    CTabButtonA* m_DivisionTabs[kDivisions] = {};
    CPopUp* m_ScorersPopUp = nullptr;
    CPopUp* m_DisciplinePopUp = nullptr;
    CTextData* m_ScorerNameTexts[kPlaces] = {};
    CTextData* m_ScorerTeamTexts[kPlaces] = {};
    CTextObject* m_OffenderNameTexts[kPlaces] = {};
    CTextObject* m_OffenderTeamTexts[kPlaces] = {};
    int m_ShownDivision = 0;
    bool m_RowsArriving = false;
    // The lists emptied since the last offline rebuild.
    bool m_ListEmptied[kDivisions] = {};
    // What this visit took from whole replies: each division's count of whole table replies
    // on entering, and whether a discipline record of the division was applied.
    unsigned m_WholeRepliesAtShow[kDivisions] = {};
    bool m_PlacesTaken[kDivisions] = {};
};
