/*
 * Cuts a one-line text to a pixel width by measuring candidates with the font. CFitText draws the
 * cut text while the text it holds stays whole.
 */
#include "ui/fit_text.h"

#include "platform/font.h"

namespace {

int Width(const CFont* font, const std::string& text, int spacing)
{
    int w = 0, h = 0;
    font->MeasureText(&w, &h, text.c_str(), spacing, 0);
    return w;
}

} // namespace

std::string FitText(const CFont* font, const std::string& text, int width, int spacing)
{
    if (font == nullptr || text.empty()) return text;
    if (Width(font, text, spacing) <= width) return text;
    // Drops one byte at a time from the end, starting with all but the last byte, so each try
    // costs one measurement. "Hello World" that only fits as "Hello..." gets there at keep 6, once
    // that start's trailing blank is trimmed.
    for (size_t keep = text.size(); keep-- > 0;) {
        std::string start = text.substr(0, keep);
        while (!start.empty() && start.back() == ' ') start.pop_back();
        if (start.empty()) break;
        const std::string cut = start + "...";
        if (Width(font, cut, spacing) <= width) return cut;
    }
    for (std::string dots = "..."; !dots.empty(); dots.pop_back())
        if (Width(font, dots, spacing) <= width) return dots;
    return "";
}

std::string FitCellText(const CFont* font, const std::string& text, int width, int justify, int spacing)
{
    if (width <= 0) return text; // no size yet: nothing to fit into
    // A pixel stays clear at the far edge.
    const int room = justify == 0 ? width - kTextLeftMargin - 1 : justify == 1 ? width - 1 : width - 2;
    return FitText(font, text, room, spacing);
}

std::string CFitText::GetFittedText() const
{
    const std::string text = GetShownText();
    // Editable, wrapped and password labels are drawn whole.
    if (m_Editable || m_WordWrap || m_Password) return text;
    return FitCellText(m_Font, text, FitWidth(), m_Justify, m_Spacing);
}

void CFitText::Draw()
{
    DrawShowingText(m_Text, GetFittedText(), [this] { CTextObject::Draw(); });
}

void CFitText::DrawAll()
{
    DrawShowingText(m_Text, GetFittedText(), [this] { CTextObject::DrawAll(); });
}
