#pragma once
// List boxes: a rectangle of child widgets (its cells) that lays them out itself, clipped to
// the rectangle and scrolled by a percentage. Three layouts: a grid (CListBox), running text
// (CTextListBox) and a table with a fixed row pitch (CTableListBox). Screens empty a list with
// DeleteChildren, fill it with AddChild and arrange it once at the end.
#include <string>

#include "platform/colour.h"
#include "ui/screen_object.h"

class CScrollButton;

class CListBox : public CScreenObject {
public:
    // The text has no effect. Fewer than one column counts as one.
    CListBox(std::string name, std::string text, int columns, CColour backColour);

    // The thumb of the attached scroll bar; it is moved after every arrangement.
    void SetScrollButton(CScrollButton* thumb) { m_ScrollThumb = thumb; }
    CScrollButton* GetScrollButton() const { return m_ScrollThumb; }

    // Reorders the whole rows by the text of one column (the last one when column is past
    // it), then shows the list from the top with no spacing. Cells of an incomplete last row
    // stay at the end. Stable; currency strips the pound sign and "," before the number.
    void SortByColumn(int column, bool descending, bool numeric, bool currency);

    int GetColumns() const { return m_Columns; }
    int GetRows() const { return m_Rows; }
    int GetContentHeight() const { return m_ContentHeight; }
    int GetSpacing() const { return m_Spacing; }
    int GetScrollPercent() const { return m_ScrollPercent; }
    CColour GetBackColour() const { return m_BackColour; }

    void SaveLayout(FILE* file) override;
    void ApplyLayout() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Draw() override;
    // Opens at the top.
    void Show() override;

    // Lays the cells out and applies the scroll position (0 top, 100 bottom; below 0 keeps
    // the stored one).
    virtual void Arrange(int scrollPercent, int spacing);
    // The grid scrolled so that the given row is the first one shown.
    virtual void ArrangeFromRow(int row, int spacing);

protected:
    // Grid layout of the whole rows from the box's top-left corner; returns the content
    // height and, when rowTop is given, the top of that row (the box top when there is none).
    int LayOutGrid(int spacing, int row, int* rowTop);
    // Moves every cell up by offset and shows the ones that reach into the box.
    void ScrollCells(int offset);
    void ShowOrHideCell(CScreenObject* cell);

    int m_Columns;
    int m_Rows = 0;
    int m_ContentHeight = 300;
    int m_Spacing = 0;
    int m_ScrollPercent = 0;
    CColour m_BackColour;
    CScrollButton* m_ScrollThumb = nullptr;
};

// Running text: text objects continue on the line where the previous one ended; other widgets
// flow like words.
class CTextListBox : public CListBox {
public:
    using CListBox::CListBox;
    void Arrange(int scrollPercent, int spacing) override;
};

// A table of rows 27 pixels apart whose column widths are those of the first row. Rows
// outside the box are parked right of the picture instead of being hidden.
class CTableListBox : public CListBox {
public:
    static constexpr int kRowPitch = 27;
    using CListBox::CListBox;
    void Arrange(int scrollPercent, int spacing) override;
};
