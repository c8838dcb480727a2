#pragma once
// Fitting a one-line text into a cell: a text wider than the room is cut at a whole character
// and ends in "...", so a long name never runs into the next cell or stops mid-letter.
#include <string>

#include "ui/text_object.h"

class CFont;

// How far in from its cell's left edge a left-justified text starts.
constexpr int kTextLeftMargin = 4;

// The text as it fits in width pixels drawn with the spacing: the text itself when it fits,
// else its longest start (without trailing blanks) followed by "...", else as many dots as
// fit, else nothing. Its measured width never exceeds width.
std::string FitText(const CFont* font, const std::string& text, int width, int spacing);

// The same for a cell width pixels wide whose text is placed by justify (0 left, 4 pixels in;
// 1 right; 2 centre), leaving a pixel clear at the far edge.
std::string FitCellText(const CFont* font, const std::string& text, int width, int justify, int spacing);

// Runs draw with shown standing in for the text a label holds, and puts the held text back:
// the text widget draws what it holds, so a cut text can be drawn without being kept.
template <class Drawing>
void DrawShowingText(std::string& held, std::string shown, Drawing draw)
{
    held.swap(shown);
    draw();
    held.swap(shown);
}

// A text label that draws its text cut to fit its box (picker fields); the text it holds and
// reports stays whole.
class CFitText : public CTextObject {
public:
    using CTextObject::CTextObject;
    void Draw() override;
    void DrawAll() override;
    // The text as this label draws it.
    std::string GetFittedText() const;

protected:
    // The width the text is fitted to: the label's own unless something covers part of it.
    virtual int FitWidth() const { return m_Width; }
};
