// The squad screen's header buttons: sort by a column, arrow on the button, highlight on the
// sorted column's cells.
#include "screens/club/squad_screen.h"

#include "platform/tokenizer.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

namespace {

// The header button of an event target, or -1 for any other target.
int HeaderButton(const std::string& target)
{
    // Accepts only "Button" followed by one or two digits whose decimal form round-trips and is
    // below kHeaderButtons: "Button17" gives 17, while "Button07", "Button18" and "Buttonx" give
    // -1.
    if (target.rfind("Button", 0) != 0) return -1;
    const std::string digits = target.substr(6);
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int k = StringToInt(digits);
    return IntToString(k) == digits && k < CSquadScreen::kHeaderButtons ? k : -1;
}

} // namespace

void CSquadScreen::HandleEvent(const std::string& target, const std::string& message)
{
    CScreen::HandleEvent(target, message);
    if (message != "LUp") return;
    const int k = HeaderButton(target);
    if (k >= 0) SortByButton(k);
}

void CSquadScreen::SetColumnPicture(int column, const std::string& picture)
{
    const std::string message = "ChangeGraphic=" + picture;
    // Cells are stored row by row, kColumns per row, so column 5 is children 5, 25, 45 and so on.
    for (int i = column; i < m_Table->GetChildCount(); i += kColumns) {
        CScreenObject* cell = m_Table->GetChild(i);
        cell->HandleEvent(cell->GetName(), message);
    }
}

void CSquadScreen::SortByButton(int k)
{
    // A repeat press of the sorted button flips the order; any other button starts descending.
    m_Descending = k == m_SortedColumn ? !m_Descending : true;
    SendEvent("Button" + IntToString(k),
              m_Descending ? "ChangeGraphic=squad\\arrowup" : "ChangeGraphic=squad\\arrow");
    // m_SortedColumn still holds the previous button here; -1 after Show means there is no
    // highlight to undo.
    if (k != m_SortedColumn) {
        if (m_SortedColumn >= 0)
            SetColumnPicture(m_SortedColumn + 2, kColumnTable[m_SortedColumn + 2].picture);
        SetColumnPicture(k + 2, std::string(kColumnTable[k + 2].picture) + "select");
    }
    // Button k sorts table column k + 2; the third argument is false only for button 0, the
    // position column.
    m_Table->SortByColumn(k + 2, m_Descending, k != 0, false);
    m_SortedColumn = k;
}
