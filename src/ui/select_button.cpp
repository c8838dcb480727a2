/*
 * Implements a push button: a graphic with three looks (0 normal, 1 pointer over, 2 pressed) and a
 * centred caption drawn in the colour of the current look. Entering, leaving, pressing and
 * releasing change m_Look and redraw at once, and a release counts only after a press on this
 * button. The caption can be replaced by a "ChangeText" field in an event aimed at the button's
 * name, or by TEXT and FONT layout lines.
 */
#include "ui/select_button.h"

#include "platform/font.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "ui/layout.h"

CSelectButton::CSelectButton(std::string name, std::string caption, CFont* font, int x, int y,
                             std::string graphic)
    : CStaticGraphic(std::move(name), std::move(graphic), x, y), m_Caption(std::move(caption)), m_Font(font)
{
    SetColoursDefault();
    // When g_Model is 2, no sounds are loaded here or played later.
    if (g_Model != 2) {
        m_OverSound = LoadSound("sounds\\over.wav", false);
        m_DownSound = LoadSound("sounds\\down.wav", false);
    }
}

void CSelectButton::SetColours(CColour normal, CColour over, CColour pressed)
{
    m_Colours[0] = normal;
    m_Colours[1] = over;
    m_Colours[2] = pressed;
}

void CSelectButton::SetColoursDefault()
{
    SetColours(CColour(0x00000000u), CColour(0xFFFFFFFFu), CColour(0xFF808080u));
}

void CSelectButton::SetDisabled(bool disabled)
{
    m_Disabled = disabled;
    // Enabling again does not restore the look; the next enter does.
    if (disabled) m_Look = 0;
}

void CSelectButton::Show()
{
    m_Look = 0;
    CStaticGraphic::Show();
}

void CSelectButton::OnMouseEnter()
{
    // A disabled button never sets m_MouseOver, so it sends no button events, but leaving still
    // resets it.
    if (m_Disabled) return;
    CStaticGraphic::OnMouseEnter();
    if (m_Visible) m_Look = 1;
    if (g_Model != 2) PlaySound(m_OverSound, false, 100, 0);
    Redraw();
}

void CSelectButton::OnMouseLeave()
{
    CStaticGraphic::OnMouseLeave();
    m_Look = 0;
    Redraw();
}

void CSelectButton::OnLButtonDown()
{
    if (!m_Visible || m_Disabled) return;
    if (m_MouseOver) {
        m_Look = 2;
        if (g_Model != 2) PlaySound(m_DownSound, false, 100, 0);
        Redraw();
    }
    CStaticGraphic::OnLButtonDown();
}

void CSelectButton::OnLButtonUp()
{
    // Only a press that began on this button (look 2) completes. Otherwise neither "LUp" is sent
    // nor do the children see the release.
    if (!m_Visible || m_Disabled || m_Look != 2) return;
    CStaticGraphic::OnLButtonUp();
    m_Look = m_MouseOver ? 1 : 0;
    Redraw();
}

void CSelectButton::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_Name) {
        CTokenizer fields(message, "|");
        std::string caption;
        // When the message has a ChangeText field, its value replaces the caption. The message
        // then goes to the base either way.
        if (fields.FindField("ChangeText", &caption)) {
            m_Caption = caption;
            Redraw();
        }
    }
    CStaticGraphic::HandleEvent(target, message);
}

void CSelectButton::ApplyLayout()
{
    // A button outside the layout skips the base as well, so its children take no layout lines
    // either.
    if (!m_InLayout) return;
    CStaticGraphic::ApplyLayout();
    auto range = g_LayoutLines.equal_range(m_Name);
    for (auto it = range.first; it != range.second; ++it) {
        std::string value;
        if (GetKeyValue(it->second, "TEXT", value)) m_Caption = value;
        // A screen whose captions need another size than its code gives names it here.
        if (GetKeyValue(it->second, "FONT", value)) m_Font = GetFont(value);
    }
}

void CSelectButton::SaveLayout(FILE* file)
{
    // Empty captions write no line, so loading keeps the caption the code gives.
    if (m_InLayout && !m_Caption.empty()) std::fprintf(file, "Name=%s,TEXT=%s\n", m_Name.c_str(), m_Caption.c_str());
    CStaticGraphic::SaveLayout(file);
}

void CSelectButton::Draw()
{
    if (!m_Visible) return;
    m_Graphic.Draw(m_X, m_Y, m_Look, 0);
    if (!m_Caption.empty() && m_Font != nullptr) {
        int w = 0, h = 0;
        m_Font->MeasureText(&w, &h, m_Caption.c_str(), 1, 0);
        // Example: width 100 and text width 40 start the caption at m_X + 30.
        m_Font->DrawText(m_X + (m_Width - w) / 2, m_Y + (m_Height - h) / 2, m_Caption.c_str(), m_Colours[m_Look], 1,
                         0, false, 0);
    }
    CScreenObject::Draw();
}

bool CSelectButton::CaptionFits() const
{
    if (m_Caption.empty() || m_Font == nullptr) return true;
    int w = 0, h = 0;
    m_Font->MeasureText(&w, &h, m_Caption.c_str(), 1, 0);
    // The glyphs (without the spacing after the last) keep clear of a 1-pixel border.
    return w - 1 <= m_Width - 2 && h <= m_Height;
}

std::string* CSelectButton::GetText()
{
    return &m_Caption;
}
