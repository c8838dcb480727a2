/*
 * Implements the text widget, used as a label, as a wrapped block and as an input field. m_Text is
 * the text shown and edited. m_CommittedText is the last accepted value, set by Commit, by
 * "ChangeText" and by the layout's TEXT key. WrapText rebuilds m_Text from the committed text when
 * given an empty string. DrawText places and draws the text, the selection box and the caret, and
 * records the glyphs' extent for TextRunsOver. OnKeyDown handles control keys and clears a
 * selection before OnChar appends the typed character. Update blinks the caret while the field has
 * focus.
 */
#include "ui/text_object.h"

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/tokenizer.h"
#include "ui/fit_text.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A password is masked with one star per character, but never more than this many.
constexpr size_t kMaxPasswordStars = 43;
// The caret toggles after this many frame ticks.
constexpr int kBlinkTicks = 20;
// This is the only character above 126 that Accepts lets through, in both modes.
constexpr unsigned char kPound = 0xA3;

// Line breaks are saved as '^' so the TEXT value stays on one layout line. ApplyLayout turns '^'
// back into line breaks.
std::string EscapeLineBreaks(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '\n') c = '^';
    return out;
}

} // namespace

CTextObject::CTextObject(std::string name, std::string text, std::string fontName, CColour backColour,
                         CColour textColour, int x, int y, int width, int height, bool editable,
                         std::string background)
    : CScreenObject(std::move(name)), m_Font(GetFont(fontName)), m_Text(text), m_CommittedText(text),
      m_BackColour(backColour), m_TextColour(textColour), m_Editable(editable), m_FontName(std::move(fontName)),
      m_BackgroundName(std::move(background))
{
    m_X = x;
    m_Y = y;
    m_Width = width;
    m_Height = height;
    // The background picture's size replaces the width and height passed in.
    if (!m_BackgroundName.empty()) {
        m_Background.Load(m_BackgroundName);
        m_Width = m_Background.GetWidth();
        m_Height = m_Background.GetHeight();
    }
}

void CTextObject::SetText(std::string text)
{
    m_Text = std::move(text);
    Redraw();
}

void CTextObject::SetStyle(int justify, bool shadow, bool wordWrap, bool password)
{
    m_Justify = justify;
    m_Shadow = shadow;
    m_WordWrap = wordWrap;
    m_Password = password;
    // Wrapping starts at once from the committed text, so any uncommitted edit in m_Text is
    // replaced.
    if (wordWrap) WrapText(0, "", 0);
}

int CTextObject::GetCharWidth(const CFont* font, unsigned char previous, unsigned char c, int spacing)
{
    if (font != nullptr) return font->GetAdvance(previous, c, spacing);
    // Without a font, a blank is three spacings wide and any other character is one spacing wide.
    return c == ' ' ? 3 * spacing : spacing;
}

int CTextObject::GetFontHeight(const CFont* font)
{
    return font != nullptr ? font->GetHeight() : 0;
}

int CTextObject::GetWrapWidth() const
{
    // Left-justified text is drawn 4 pixels in from the left edge.
    return m_Justify == 0 ? m_Width - kTextLeftMargin : m_Width;
}

bool CTextObject::WrapText(int, std::string text, int startX)
{
    // Any earlier breaks stay in the text that is wrapped, and a new break is added only where a
    // line reaches the limit.
    m_Text = text.empty() ? m_CommittedText : text;
    int x = startX, y = 0;
    m_FirstLineOffset = startX;
    const int lineStep = GetFontHeight(m_Font) + m_Spacing;
    // A break happens when x reaches the limit. For left-justified text 100 wide, the wrap width
    // is 96 and the limit is 95.
    const int limit = GetWrapWidth() - 1;
    long lastBlank = -1;   // none recorded on this line
    size_t lineStart = 0;  // first character of the current line
    int lineStartX = startX;
    unsigned char previous = 0; // for kerning

    // Every character is measured as DrawText draws it: blanks have their width, colour codes
    // none, and the spacing is the object's own.
    for (size_t i = 0; i < m_Text.size(); ++i) {
        // A literal backslash-n pair becomes a blank plus a line break, so the length and the
        // indexes already passed stay valid.
        if (m_Text[i] == '\\' && i + 1 < m_Text.size() && m_Text[i + 1] == 'n') {
            m_Text[i] = ' ';
            m_Text[i + 1] = '\n';
        }
        // A colour code takes no width. Adding 2 here and the loop's own step together skip its
        // three characters.
        if (IsColourCodeAt(m_Text.c_str(), i, m_Text.size())) {
            i += 2;
            continue;
        }
        const char c = m_Text[i];
        if (c == ' ') {
            lastBlank = long(i);
            x += GetCharWidth(m_Font, previous, ' ', m_Spacing);
            previous = 0;
        } else if (c == '\n') {
            // A blank of an earlier line must not be broken again.
            x = 0;
            y += lineStep;
            lastBlank = -1;
            lineStart = i + 1;
            lineStartX = 0;
            previous = 0;
        } else {
            x += GetCharWidth(m_Font, previous, static_cast<unsigned char>(c), m_Spacing);
            previous = static_cast<unsigned char>(c);
            if (x < limit) continue;
            // With a blank on the line, that blank becomes the break and measuring resumes at the
            // word after it, so the whole word moves down. Without a blank, a break is put in
            // before the character, unless this is the first character of a line that started at x
            // 0.
            if (lastBlank >= 0) {
                m_Text[size_t(lastBlank)] = '\n';
                i = size_t(lastBlank); // resume after the new break
            } else if (i > lineStart || lineStartX > 0) {
                // No blank on this line: break inside the word, keeping every character.
                m_Text.insert(i, 1, '\n');
            } else {
                continue; // one character wider than the box stays on its own line
            }
            // Either way, i now sits on the break, so the loop's next step re-measures the
            // following character from x 0 on the new line.
            x = 0;
            y += lineStep;
            lastBlank = -1;
            lineStart = i + 1;
            lineStartX = 0;
            previous = 0;
        }
    }

    // The pen's position after the last character is kept: x from the left edge and y from the
    // first line's top.
    m_TextEndX = x;
    m_TextEndY = y;
    // The height is one line step per line: with a font 10 high, spacing 1 and 3 lines, y is 22
    // and the height is 33.
    int height = y + GetFontHeight(m_Font) + m_Spacing;
    bool changed = height != m_Height;
    m_Height = height;
    return changed;
}

void CTextObject::SetInputLimits(int maxLength, bool numbersOnly)
{
    m_MaxLength = maxLength;
    m_NumbersOnly = numbersOnly;
}

void CTextObject::SetColour(CColour textColour)
{
    m_TextColour = textColour;
}

void CTextObject::DisableHitTest()
{
    m_HitTestable = false;
}

void CTextObject::BeginEdit(bool selectAll)
{
    m_Focused = true;
    // With selectAll set, the next accepted printable key clears the whole text before the
    // character is added.
    m_Selected = selectAll;
    Redraw();
}

void CTextObject::ResetTextEntry(bool focus)
{
    m_Text.clear();
    m_Focused = focus;
    m_Selected = focus;
    Redraw();
}

std::string CTextObject::GetShownText() const
{
    // For example, a 50-character password shows as 43 stars.
    if (m_Password) return std::string(std::min(m_Text.size(), kMaxPasswordStars), '*');
    return m_Text;
}

std::string* CTextObject::GetText()
{
    return &m_Text;
}

bool CTextObject::HitTest(int x, int y)
{
    return m_HitTestable && CScreenObject::HitTest(x, y);
}

void CTextObject::OnMouseEnter()
{
    CScreenObject::OnMouseEnter();
    if (m_Editable) Redraw();
}

void CTextObject::OnMouseLeave()
{
    CScreenObject::OnMouseLeave();
    if (m_Editable) Redraw();
}

void CTextObject::DrawText()
{
    // Nothing is drawn when the clip test fails for the rectangle or there is no back buffer.
    if (!TestClipRect(m_X, m_Y, m_Width, m_Height) || g_BackBuffer == nullptr) return;
    const std::string text = GetShownText();
    int cx, cy, cw, ch;
    // The current clip is saved and restored at the end, so all drawing here stays inside both the
    // rectangle and the caller's clip.
    GetClipRect(&cx, &cy, &cw, &ch);
    IntersectClipRect(m_X, m_Y, m_Width, m_Height);

    // A back colour of zero means no fill.
    if (m_BackColour.m_Value != 0) g_BackBuffer->FillRect(m_X, m_Y, m_Width, m_Height, m_BackColour);
    if (!m_BackgroundName.empty()) m_Background.Draw(m_X, m_Y, 0, 0);

    int textWidth = 0, h = 0;
    if (m_Font != nullptr) m_Font->MeasureText(&textWidth, &h, text.c_str(), m_Spacing, 0);
    int w = textWidth;
    int justify = m_Justify;
    // A focused field adds 10 pixels for the caret. When that is wider than the box, it
    // right-justifies: text 95 wide in a box 100 wide gives x = m_X - 5, and the clip cuts off the
    // start.
    if (m_Focused) {
        w += 10; // room for the caret
        if (w > m_Width) justify = 1; // keep the end of a long input in view
    }
    int x;
    if (justify == 2) x = m_X + (m_Width - w) / 2;
    else if (justify == 1) x = m_X + m_Width - w;
    else x = m_X + kTextLeftMargin;
    // The text is centred vertically, one pixel lower than the exact centre.
    int y = m_Y + 1 + (m_Height - h) / 2;

    CColour colour = m_TextColour;
    // A selection shows as white text on a black box the size of the text.
    if (m_Selected) {
        colour = CColour(0xFFFFFFFFu);
        if (!text.empty()) g_BackBuffer->FillRect(x, y, textWidth, h, CColour(0xFF000000u));
    }
    if (m_Font != nullptr) m_Font->DrawText(x, y, text.c_str(), colour, m_Spacing, 0, m_Shadow, m_FirstLineOffset);
    RecordExtent(x - m_X, y - m_Y, text, h);

    if (m_Focused) {
        // The caret is a 10 by 4 block 2 pixels after the text, with its bottom at y - 2 + h. Its
        // colour alternates with m_CaretOn.
        m_CaretX = x + 2 + textWidth;
        m_CaretY = y - 2 + h;
        g_BackBuffer->FillRect(m_CaretX, m_CaretY - 4, 10, 4, CColour(m_CaretOn ? 0xFF000000u : 0xFFFFFFFFu));
    }
    SetClipRect(cx, cy, cw, ch);
}

void CTextObject::RecordExtent(int left, int top, const std::string& text, int height)
{
    // The extent is reset on each draw, so text that is now empty or invisible leaves no old
    // extent behind.
    m_DrawnExtent = DrawnExtent();
    if (m_Font == nullptr) return;
    // Line by line, without trailing blanks and the spacing after the last glyph: what shows.
    int right = -1;
    // Only the first line starts at m_FirstLineOffset, as DrawText draws it. A line counts only
    // when its measured width is larger than that start.
    int lineLeft = m_FirstLineOffset;
    size_t start = 0;
    // Because of the <=, the segment after the last line break is visited once, even when it is
    // empty. Setting start past the end stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) {
            int w = 0, h = 0;
            m_Font->MeasureText(&w, &h, line.c_str(), m_Spacing, lineLeft);
            if (w > lineLeft) right = std::max(right, left + w - m_Font->GetTrailingSpace(m_Spacing));
        }
        lineLeft = 0;
        start = end + 1;
    }
    // Text of only blanks and line breaks leaves the extent empty.
    if (right < 0) return; // nothing visible
    m_DrawnExtent.m_Drawn = true;
    m_DrawnExtent.m_Left = left;
    m_DrawnExtent.m_Right = right;
    m_DrawnExtent.m_Top = top;
    m_DrawnExtent.m_Bottom = top + height;
}

bool CTextObject::TextRunsOver() const
{
    const DrawnExtent& e = m_DrawnExtent;
    // An empty extent never counts as running over.
    return e.m_Drawn && (e.m_Left < 0 || e.m_Top < 0 || e.m_Right > m_Width || e.m_Bottom > m_Height);
}

void CTextObject::Draw()
{
    // Both draw paths draw the text before handing on to the base class.
    if (m_Visible) DrawText();
    CScreenObject::Draw();
}

void CTextObject::DrawAll()
{
    if (m_Visible) DrawText();
    CScreenObject::DrawAll();
}

void CTextObject::Update()
{
    CScreenObject::Update();
    if (!m_Focused) return;
    // Leftover ticks carry over, so the blink keeps its 20-tick rhythm whatever the frame length.
    m_BlinkTicks += GetFrameTicks();
    if (m_BlinkTicks >= kBlinkTicks) {
        m_BlinkTicks -= kBlinkTicks;
        m_CaretOn = !m_CaretOn;
        Redraw();
    }
}

bool CTextObject::Accepts(int c) const
{
    // The numbers-only mode accepts digits, comma, dot, dollar and the pound sign. Otherwise,
    // printable ASCII and the pound sign are accepted.
    if (m_NumbersOnly) return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '$' || c == kPound;
    return (c >= 32 && c <= 126) || c == kPound;
}

void CTextObject::Commit()
{
    m_CommittedText = m_Text;
}

void CTextObject::OnLButtonDown()
{
    if (m_Visible && m_Editable) {
        // A click on the field gives it focus and flips select-all when there is text. When called
        // with the pointer elsewhere while focused, it commits the text, reports it and drops
        // focus.
        if (m_MouseOver) {
            m_Focused = true;
            if (!m_Text.empty()) m_Selected = !m_Selected;
            Redraw();
        } else if (m_Focused) {
            Commit();
            SendEvent(m_Name, m_Text);
            m_Focused = false;
            m_Selected = false;
            Redraw();
        }
    }
    CScreenObject::OnLButtonDown();
}

void CTextObject::OnKeyUp(int vk)
{
    // Releasing Tab over a visible field acts as a click on it.
    if (vk == VK_TAB && m_Visible && m_MouseOver) OnLButtonDown();
    CScreenObject::OnKeyUp(vk);
}

void CTextObject::OnKeyDown(int vk)
{
    if (m_Visible && m_Focused) {
        if (vk == VK_TAB) {
            // Because nothing is committed here, a later WrapText with empty text goes back to the
            // previous committed value.
            SendEvent(m_Name, m_Text); // reported, not committed
            m_Selected = false;
            m_Focused = false;
            Redraw();
        } else if (vk == VK_LEFT || vk == VK_RIGHT) {
            m_Selected = false;
            Redraw();
        } else if (vk == VK_BACK) {
            // Backspace removes only the last character, since there is no caret position inside
            // the text.
            if (!m_Text.empty()) m_Text.pop_back();
            Redraw();
        } else if (vk >= 32 && vk <= 126 && Accepts(vk) && m_Selected) {
            // Typing over a selection replaces it; the character follows through OnChar.
            m_Text.clear();
            m_Selected = false;
            Redraw();
        } else if (vk == VK_RETURN) {
            // Return commits the text, then sends the text under the field's name, then ("RETURN",
            // name).
            Commit();
            SendEvent(m_Name, m_Text);
            SendEvent("RETURN", m_Name);
            m_Selected = false;
            m_Focused = false;
            Redraw();
            vk = 0; // the Return ends here: no keyboard click
        }
    }
    CScreenObject::OnKeyDown(vk);
}

void CTextObject::OnChar(char c)
{
    if (m_Visible && m_Focused && Accepts(static_cast<unsigned char>(c))) {
        m_Text += c;
        // The limit applies after the append: with the default 64, a 65th character is cut off
        // again. A negative limit means no limit.
        if (m_MaxLength >= 0 && m_Text.size() > size_t(m_MaxLength)) m_Text.resize(size_t(m_MaxLength));
        Redraw();
    }
    CScreenObject::OnChar(c);
}

void CTextObject::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_Name) {
        // The message is split at '|', and a ChangeText field sets, reports and commits the text
        // in one go.
        CTokenizer fields(message, "|");
        std::string text;
        if (fields.FindField("ChangeText", &text)) {
            m_Text = text;
            Redraw();
            SendEvent(m_Name, text);
            m_CommittedText = text;
        }
    }
    CScreenObject::HandleEvent(target, message);
}

void CTextObject::ApplyLayout()
{
    if (m_InLayout) {
        auto range = g_LayoutLines.equal_range(m_Name);
        for (auto it = range.first; it != range.second; ++it) {
            const std::string& line = it->second;
            std::string value;
            if (GetKeyValue(line, "TEXT", value)) {
                // Each '^' in a TEXT value becomes a line break, reversing what SaveLayout does.
                m_Text = JoinTokens(value, "^", "\n");
                m_CommittedText = m_Text;
                SendEvent(m_Name, m_Text);
            }
            if (GetKeyValue(line, "FONT", value)) {
                m_FontName = value;
                m_Font = GetFont(value);
            }
            if (GetKeyValue(line, "JUST", value)) m_Justify = StringToInt(value);
            if (GetKeyValue(line, "SHAD", value)) m_Shadow = StringToInt(value) != 0;
            if (GetKeyValue(line, "SPACE", value)) m_Spacing = StringToInt(value);
            // The colours are read as hexadecimal, the form in which SaveLayout writes them.
            if (GetKeyValue(line, "COL", value)) m_TextColour = CColour(uint32_t(std::strtoul(value.c_str(), nullptr, 16)));
            if (GetKeyValue(line, "BCOL", value)) m_BackColour = CColour(uint32_t(std::strtoul(value.c_str(), nullptr, 16)));
        }
    }
    CScreenObject::ApplyLayout();
}

void CTextObject::SaveLayout(FILE* file)
{
    // The saved TEXT is the current m_Text, which can differ from the committed text.
    if (m_InLayout)
        std::fprintf(file, "Name=%s,FONT=%s,JUST=%d,SHAD=%d,SPACE=%d,COL=%x,BCOL=%x,TEXT=%s\n", m_Name.c_str(),
                     m_FontName.c_str(), m_Justify, m_Shadow ? 1 : 0, m_Spacing, unsigned(m_TextColour.m_Value),
                     unsigned(m_BackColour.m_Value), EscapeLineBreaks(m_Text).c_str());
    CScreenObject::SaveLayout(file);
}
