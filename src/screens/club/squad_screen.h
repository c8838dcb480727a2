#pragma once
// The squad screen "SquadScr": every player of the own club in one 20-column table, sorted by
// name on Show and by a column through the eighteen header buttons (highest first on the
// first press, lowest first on the next). Built once at start-up; the table is rebuilt from
// the store on every Show and stays as built until the next one.
#include <string>

#include "ui/screen.h"

class CTableListBox;

class CSquadScreen : public CScreen {
public:
    static constexpr int kColumns = 20;
    static constexpr int kHeaderButtons = 18;

    struct Column {
        const char* prefix;
        const char* picture;
    };
    // Cell name prefix and picture of each column; header button k sorts column k + 2.
    static const Column kColumnTable[kColumns];

    CSquadScreen();
    ~CSquadScreen() override;

    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    // Rebuilds the table from the own club's record (and asks the server for a fresh one).
    void FillList();

    CTableListBox* GetTable() const { return m_Table; }
    int GetSortedColumn() const { return m_SortedColumn; }
    bool IsDescending() const { return m_Descending; }

private:
    void SortByButton(int button);
    // Every cell of a column of the table gets the picture.
    void SetColumnPicture(int column, const std::string& picture);

    CTableListBox* m_Table = nullptr;
    std::string m_ClubId;
    bool m_Descending = true;
    int m_SortedColumn = -1;
};
