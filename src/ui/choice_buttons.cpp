/*
 * CListButton cycles through a comma list of label,code pairs. m_SelectedToken indexes a label
 * token and the code follows it. The arrows step two tokens with wrap-around, and Announce sends
 * the label to the Txt child and the code to the widget's own name. CCyclerLabel fits that text
 * between the arrows. CTabButtonA selects on press and tells its group; CCheckBox flips its look
 * on press. Both bypass CSelectButton's mouse handlers by calling CScreenObject's.
 */
#include "ui/choice_buttons.h"

#include "platform/font.h"
#include "ui/fit_text.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>

namespace {

// The cycler's value: fitted between the two arrows, which the layout may lay over its ends.
class CCyclerLabel : public CFitText {
public:
    using CFitText::CFitText;
    // Non-owning pointers to the sibling arrows; FitWidth reads their positions on every fit, so
    // an arrow moved later still counts.
    void SetArrows(const CScreenObject* left, const CScreenObject* right)
    {
        m_Left = left;
        m_Right = right;
    }

protected:
    // Example: label at x 0 with width 200, arrows spanning 0..20 and 180..200, gives from 20 and
    // to 180. Left or right justification gives 180, measured from the label's own x; centred
    // gives 2*min(80, 80) = 160.
    int FitWidth() const override
    {
        int from = m_X, to = m_X + m_Width;
        // An arrow counts where it overlaps the label's own span.
        if (m_Left != nullptr && m_Left->GetX() < to && m_Left->GetX() + m_Left->GetWidth() > from)
            from = std::max(from, m_Left->GetX() + m_Left->GetWidth());
        if (m_Right != nullptr && m_Right->GetX() < to && m_Right->GetX() + m_Right->GetWidth() > from)
            to = std::min(to, m_Right->GetX());
        if (m_Justify != 2) return std::max(0, to - m_X);
        // Centred text grows both ways from the label's middle: the nearer arrow bounds it.
        const int middle = m_X + m_Width / 2;
        return std::max(1, 2 * std::min(middle - from, to - middle));
    }

private:
    const CScreenObject* m_Left = nullptr;
    const CScreenObject* m_Right = nullptr;
};

} // namespace

CListButton::CListButton(std::string name, std::string options, std::string pictureFolder)
    : CScreenObject(std::move(name))
{
    // The two events reach the current screen before this widget belongs to it.
    SetOptions(std::move(options), 0);

    // The scroll_button picture sets the whole field's size; the label spans it, and the right
    // arrow is placed against its right edge.
    auto* background = new CStaticGraphic(m_Name + "Grph", pictureFolder + "\\scroll_button", 0, 0);
    int width = background->GetWidth(), height = background->GetHeight();
    auto* label = new CCyclerLabel(m_Name + "Txt", m_Options.TokenAt(0), "mbRoman14", CColour(0x00000000u),
                                   CColour(0x00000000u), 0, 0, width, height, false, "");
    m_Label = label;
    m_Label->SetStyle(2, false, false, false);
    CFont* font = GetFont("mbRoman14");
    auto* left = new CSelectButton(m_Name + "Lft", "", font, 0, 0, pictureFolder + "\\arrow_left");
    auto* right = new CSelectButton(m_Name + "Rht", "", font, 0, 0, pictureFolder + "\\arrow_right");
    // Right-aligned inside the field.
    right->SetPosition(width - right->GetWidth(), 0);
    label->SetArrows(left, right);
    AddChild(background);
    AddChild(m_Label);
    AddChild(left);
    AddChild(right);
    m_Width = width;
    m_Height = height;
}

// Pair p is token 2p (its label) and 2p+1 (its code): with "Low,1,High,2", pair 1 shows "High" and
// announces "2".
void CListButton::SetOptions(std::string options, int pair)
{
    m_Options = CTokenizer(std::move(options), ",");
    m_TokenCount = m_Options.CountTokens();
    // No range check: a pair past the list announces an empty label and code. Only keep the
    // index far enough from the int limits that the arrow steps cannot overflow.
    constexpr long long kLimit = 1LL << 29;
    m_SelectedToken = static_cast<int>(std::clamp(2LL * pair, -kLimit, kLimit));
    Announce();
}

// Unlike SetOptions, out-of-range pairs wrap: with four tokens, pair -1 gives token 2 (the last
// pair) and pair 5 gives token 0.
void CListButton::SetSelection(int pair)
{
    long long token = 2LL * pair;
    if (token < 0) token = m_TokenCount - 2;
    if (token >= m_TokenCount) token = 0;
    m_SelectedToken = static_cast<int>(token);
    Announce();
}

void CListButton::SetTextColour(CColour colour)
{
    if (m_Label != nullptr) m_Label->SetColour(colour);
}

void CListButton::Announce()
{
    SendEvent(m_Name + "Txt", "ChangeText=" + m_Options.TokenAt(m_SelectedToken));
    SendEvent(m_Name, m_Options.TokenAt(m_SelectedToken + 1));
}

// The base handler runs first; only an "LUp" on this widget's own arrows steps. With six tokens,
// Rht from token 4 wraps to 0, and Lft from 0 wraps to 4.
void CListButton::HandleEvent(const std::string& target, const std::string& message)
{
    CScreenObject::HandleEvent(target, message);
    if (message != "LUp") return;
    if (target == m_Name + "Lft") {
        m_SelectedToken -= 2;
        if (m_SelectedToken < 0) m_SelectedToken = m_TokenCount - 2;
        Announce();
    } else if (target == m_Name + "Rht") {
        m_SelectedToken += 2;
        if (m_SelectedToken >= m_TokenCount) m_SelectedToken = 0;
        Announce();
    }
}

// Showing again restores only the label text; the code is not announced again.
void CListButton::Show()
{
    CScreenObject::Show();
    SendEvent(m_Name + "Txt", "ChangeText=" + m_Options.TokenAt(m_SelectedToken));
}

CTabButtonA::CTabButtonA(std::string name, std::string group, std::string caption, CFont* font, int x, int y)
    : CSelectButton(std::move(name), std::move(caption), font, x, y, "generic\\nographic"),
      m_Group(std::move(group))
{
    SetColours(CColour(0xFF808080u), CColour(0xFFFFFFFFu), CColour(0x00000000u));
}

// Look 2 is the selected look; tabs that receive the group event with another name reset in
// HandleEvent.
void CTabButtonA::Select()
{
    m_Look = 2;
    SendEvent(m_Group, m_Name);
    Redraw();
}

// Tabs take no hover look and play no sounds.
void CTabButtonA::OnMouseEnter()
{
    CScreenObject::OnMouseEnter();
}

void CTabButtonA::OnMouseLeave()
{
    CScreenObject::OnMouseLeave();
}

// Selects on press, not release, and only while the pointer is over it; a hidden tab ignores the
// press.
void CTabButtonA::OnLButtonDown()
{
    if (!m_Visible) return;
    CScreenObject::OnLButtonDown();
    if (m_MouseOver) {
        m_Look = 2;
        SendEvent(m_Group, m_Name);
        Redraw();
    }
}

void CTabButtonA::OnLButtonUp()
{
    // The tab stays selected.
    CScreenObject::OnLButtonUp();
}

// Example: tabs A and B are in group G. Pressing B sends G "B", so A sees a name other than its
// own and goes back to look 0.
void CTabButtonA::HandleEvent(const std::string& target, const std::string& message)
{
    CSelectButton::HandleEvent(target, message);
    if (target == m_Group && message != m_Name) {
        m_Look = 0;
        Redraw();
    }
}

CCheckBox::CCheckBox(std::string name, std::string caption, CFont* font, int x, int y)
    : CSelectButton(std::move(name), std::move(caption), font, x, y, "generic\\nographic")
{
}

// Any look other than 2 becomes 2; Toggle draws nothing itself, so OnLButtonDown redraws after it.
void CCheckBox::Toggle()
{
    m_Look = m_Look == 2 ? 0 : 2;
}

void CCheckBox::OnMouseEnter()
{
    CScreenObject::OnMouseEnter();
}

void CCheckBox::OnMouseLeave()
{
    CScreenObject::OnMouseLeave();
}

void CCheckBox::OnLButtonDown()
{
    if (!m_Visible) return;
    CScreenObject::OnLButtonDown();
    if (m_MouseOver) {
        Toggle();
        Redraw();
    }
}

void CCheckBox::OnLButtonUp()
{
    CScreenObject::OnLButtonUp();
}
