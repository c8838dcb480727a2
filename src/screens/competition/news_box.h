#pragma once
// The widgets of the news pages: a framed story box that grows with its wrapped text, and the
// list of one page, which lays its boxes out in two columns and scrolls them as a whole.
#include "platform/colour.h"
#include "ui/list_box.h"
#include "ui/screen_object.h"

#include <string>

class CNewsBox : public CScreenObject {
public:
    // Built at 0, 0; the list places it. Children are named after the box: name + "TOP",
    // "MID" (as many as the text needs), "BOT", "HDR" and "BDY".
    CNewsBox(const std::string& name, const std::string& title, const std::string& text, CColour colour);
    ~CNewsBox() override;

    // The pictures and texts, then the two marker bars in the box colour.
    void Draw() override;

    CColour GetBoxColour() const { return m_Colour; }

private:
    CColour m_Colour;
};

class CNewsListBox : public CListBox {
public:
    // The text is not used.
    CNewsListBox(std::string name, std::string text, int columns, CColour colour);
    ~CNewsListBox() override;

    // Each box goes to the column that is not taller (the left one on a tie); the whole is
    // scrolled by the percent only when it is taller than the list. The spacing is kept for
    // the scroll bar but takes no part in the positions.
    void Arrange(int scrollPercent, int spacing) override;
};
