#include "screens/competition/news_box.h"

#include "platform/display.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "ui/scroll_bar.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>

namespace {

const char* const kTopPicture = "News\\newsbox_top";
const char* const kMiddlePicture = "News\\newsbox_middle";
const char* const kBottomPicture = "News\\newsbox_bottom";

// Breaks the text at blanks so that each line, blanks included, is at most width pixels wide as
// the font draws it. A word wider than that keeps a line of its own. "\\n" is a line break.
std::string BreakLines(const CFont* font, const std::string& text, int width)
{
    auto fits = [&](const std::string& line) {
        int w = 0, h = 0;
        if (font != nullptr) font->MeasureText(&w, &h, line.c_str(), 1, 0);
        return w <= width;
    };
    std::string source;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            source += '\n';
            ++i;
        } else {
            source += text[i];
        }
    }

    std::string result, line;
    bool lineStarted = false;
    size_t at = 0;
    while (at <= source.size()) {
        const size_t end = source.find_first_of(" \n", at);
        const std::string word = source.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!lineStarted) {
            line = word;
            lineStarted = true;
        } else if (fits(line + " " + word)) {
            line += " " + word;
        } else {
            result += line + "\n";
            line = word;
        }
        if (end == std::string::npos) break;
        if (source[end] == '\n') {
            result += line + "\n";
            line.clear();
            lineStarted = false;
        }
        at = end + 1;
    }
    return result + line;
}

} // namespace

CNewsBox::CNewsBox(const std::string& name, const std::string& title, const std::string& text, CColour colour)
    : CScreenObject(name), m_Colour(colour)
{
    m_X = 0;
    m_Y = 0;
    auto* top = new CStaticGraphic(name + "TOP", kTopPicture, 0, 0);
    m_Width = top->GetWidth();
    m_Height = top->GetHeight();

    const int textWidth = top->GetWidth() - 30;
    auto* header = new CTextObject(name + "HDR", title, "mbRoman14", CColour(0u), colour, m_X + 20, m_Y + 5,
                                   textWidth, 20, false, "");
    auto* body = new CTextObject(name + "BDY", text, "mbRoman14", CColour(0u), CColour(0u), m_X + 20,
                                 m_Y + top->GetHeight(), textWidth, 80, false, "");
    header->SetStyle(0, false, false, false);
    body->SetStyle(0, false, false, false);
    // Lines are broken at blanks first, so that a word wider than the box keeps a line of its
    // own where the widget's wrap would split it; the widget's wrap (which leaves a line at most
    // its width less 6 pixels: the left margin and the last column) then only counts them.
    body->WrapText(0, BreakLines(GetFont("mbRoman14"), text, textWidth - 6), 0);

    auto* bottom = new CStaticGraphic(name + "BOT", kBottomPicture, 0, top->GetY() + top->GetHeight());
    int rest = body->GetHeight() - bottom->GetHeight();
    AddChild(top);
    CScreenObject* last = top;
    while (rest > 0) {
        auto* middle = new CStaticGraphic(name + "MID", kMiddlePicture, 0, last->GetY() + last->GetHeight());
        // A middle picture without height would never cover the text: the box stops there.
        if (middle->GetHeight() <= 0) {
            delete middle;
            break;
        }
        AddChild(middle);
        rest -= middle->GetHeight();
        m_Height += middle->GetHeight();
        last = middle;
    }
    bottom->SetPosition(bottom->GetX(), last->GetY() + last->GetHeight());
    m_Height += bottom->GetHeight();
    AddChild(bottom);
    AddChild(header);
    AddChild(body);
}

// A list's DeleteChildren deletes its boxes but not what they hold; the pictures and texts of
// a box belong to it alone, so it deletes them itself.
CNewsBox::~CNewsBox()
{
    for (CScreenObject* child : m_Children) delete child;
}

void CNewsBox::Draw()
{
    if (!m_Visible) return;
    CScreenObject::Draw();
    if (CSurface* back = GetBackBuffer()) {
        back->FillRect(m_X + 5, m_Y + 5, 7, 20, m_Colour);
        back->FillRect(m_X + 5, m_Y + 28, 7, std::max(0, m_Height - 36), m_Colour);
    }
}

CNewsListBox::CNewsListBox(std::string name, std::string text, int columns, CColour colour)
    : CListBox(std::move(name), std::move(text), columns, colour)
{
}

CNewsListBox::~CNewsListBox() = default;

void CNewsListBox::Arrange(int scrollPercent, int spacing)
{
    m_Spacing = spacing;
    m_ScrollPercent = scrollPercent;
    m_Rows = static_cast<int>(m_Children.size()) / m_Columns;

    int left = 0, right = 0;
    for (CScreenObject* child : m_Children) {
        if (child == nullptr) continue;
        if (left > right) {
            child->SetPosition(m_X + child->GetWidth(), m_Y + right);
            right += child->GetHeight();
        } else {
            child->SetPosition(m_X, m_Y + left);
            left += child->GetHeight();
        }
    }
    m_ContentHeight = std::max(left, right);

    if (m_ContentHeight > m_Height) {
        const long long offset = static_cast<long long>(m_ContentHeight - m_Height) * scrollPercent / 100;
        ScrollCells(static_cast<int>(std::clamp(offset, -1000000LL, 1000000LL)));
        if (m_ScrollThumb != nullptr) m_ScrollThumb->SetScrollPos(scrollPercent);
    } else if (m_ScrollThumb != nullptr) {
        m_ScrollThumb->SetScrollPos(0);
    }
}
