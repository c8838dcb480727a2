/*
 * Implements the list-box scroll bar. CScrollListBox builds the track, the two arrows and the
 * thumb as its children, and turns presses on the track into arrow presses. The thumb turns
 * dragging, the wheel and held arrows into a position from 0 to 100, and reports every change to
 * the list box through its HandleEvent. The list box places the thumb with SetScrollPos, which
 * maps the position linearly onto the free range between RangeTop and RangeBottom.
 */
#include "ui/scroll_bar.h"

#include "platform/font.h"
#include "platform/window.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

#include <algorithm>
#include <cstdio>

CScrollButton::CScrollButton(std::string name, CListBox* listBox, CSelectButton* upButton,
                             CSelectButton* downButton, CScreenObject* bar)
    : CStaticGraphic(std::move(name), "", 0, 0), m_ListBox(listBox), m_Bar(bar),
      m_UpButton(upButton), m_DownButton(downButton)
{
}

int CScrollButton::RangeTop() const
{
    // With a track, the range starts at its top; otherwise it starts just below the up arrow, and
    // with neither at the thumb's own y.
    if (m_Bar != nullptr) return m_Bar->GetY();
    return m_UpButton != nullptr ? m_UpButton->GetY() + m_UpButton->GetHeight() : m_Y;
}

int CScrollButton::RangeBottom() const
{
    // Example: a track at y 100 with height 200 and a thumb of height 20 give a range of 100..280.
    if (m_Bar != nullptr) return m_Bar->GetY() + m_Bar->GetHeight() - m_Height;
    return (m_DownButton != nullptr ? m_DownButton->GetY() : m_Y + m_Height) - m_Height;
}

void CScrollButton::SetScrollPos(int percent)
{
    m_Position = percent;
    int top = RangeTop();
    // Example: percent 50 on the range 100..280 gives 50 * 180 / 100 + 100 = 190. The 64-bit
    // product keeps large percentages from overflowing.
    long long y = static_cast<long long>(percent) * (RangeBottom() - top) / 100 + top;
    // The percentage is not clamped; only keep the redraw arithmetic of MoveTo in range.
    int newY = static_cast<int>(std::clamp<long long>(y, -1000000, 1000000));
    // MoveTo runs only on a real move; it also redraws and shows the thumb.
    if (newY != m_Y) MoveTo(m_X, newY);
}

void CScrollButton::Report()
{
    if (m_ListBox == nullptr) return;
    char message[32];
    // "POS=" and any int fit in 32 bytes.
    std::snprintf(message, sizeof message, "POS=%d", m_Position);
    m_ListBox->HandleEvent("BUTMOVED", message);
}

void CScrollButton::OnMouseMove(int x, int y)
{
    // The base pass runs first so m_MouseOver is current when the drag is checked.
    CStaticGraphic::OnMouseMove(x, y);
    if (!m_Dragging) return;
    int top = RangeTop(), bottom = RangeBottom();
    if (bottom <= top) {
        // No free range (a thumb as tall as its track): the list stays at the top.
        m_Position = 0;
    } else {
        // The pointer stands for the thumb's top edge.
        y = std::clamp(y, top, bottom);
        // Example: y 190 on the range 100..280 gives 90 * 100 / 180 = 50. The position is reported
        // on every move during a drag, even when it is unchanged.
        m_Position = static_cast<int>(static_cast<long long>(y - top) * 100 / (bottom - top));
    }
    Report();
}

void CScrollButton::OnLButtonDown()
{
    CStaticGraphic::OnLButtonDown();
    // A drag starts only when the pointer was over the thumb at the press.
    if (m_MouseOver) m_Dragging = true;
}

void CScrollButton::OnLButtonUp()
{
    if (m_Dragging) {
        // The final position is reported once more at release.
        Report();
        m_Dragging = false;
    }
    CStaticGraphic::OnLButtonUp();
}

void CScrollButton::OnMouseWheel(int delta)
{
    // The wheel works while the pointer is anywhere over the list box's tree, the thumb, the track
    // or either arrow.
    bool over = (m_ListBox != nullptr && m_ListBox->IsMouseOverTree()) || m_MouseOver ||
                (m_Bar != nullptr && m_Bar->IsMouseOver()) ||
                (m_DownButton != nullptr && m_DownButton->IsMouseOver()) ||
                (m_UpButton != nullptr && m_UpButton->IsMouseOver());
    if (!over) return;
    // An arithmetic shift: a notch of +120 goes up by 3, one of -120 down by 4.
    m_Position = std::clamp(m_Position - (delta >> 5), 0, 100);
    Report();
}

void CScrollButton::Update()
{
    CStaticGraphic::Update();
    // The step is one point per main-loop pass that had at least one tick, however many ticks
    // there were.
    if (GetFrameTicks() == 0) return;
    if (m_Step == 1) {
        m_Position = std::max(m_Position - 1, 0);
        Report();
    } else if (m_Step == 2) {
        m_Position = std::min(m_Position + 1, 100);
        Report();
    }
}

void CScrollButton::HandleEvent(const std::string& target, const std::string& message)
{
    CStaticGraphic::HandleEvent(target, message);
    if (message == "LDwn") {
        // The arrows' own "LDwn" events start repeated stepping. A "LUp" from any object stops it.
        if (m_UpButton != nullptr && target == m_UpButton->GetName()) m_Step = 1;
        else if (m_DownButton != nullptr && target == m_DownButton->GetName()) m_Step = 2;
    }
    if (message == "LUp") m_Step = 0;
}

void CScrollButton::Draw()
{
    if (!m_Visible) return;
    // Look 2 while dragging, 1 with the pointer over the thumb, else 0. The thumb's children are
    // not drawn.
    int state = m_Dragging ? 2 : (m_MouseOver ? 1 : 0);
    m_Graphic.Draw(m_X, m_Y, state, 0);
}

CScrollListBox::CScrollListBox(std::string name, CListBox* listBox)
    : CScreenObject(std::move(name)), m_ListBox(listBox)
{
    CFont* font = GetFont("mbRoman14");
    m_Bar = new CScreenObject(m_Name + "Bar");
    // The rectangle still holds its defaults here, so both arrows start at its right edge until
    // layout or moves place them.
    m_UpButton = new CSelectButton(m_Name + "Up", "", font, m_X + m_Width, m_Y, "generic\\nographic");
    m_DownButton =
        new CSelectButton(m_Name + "Dwn", "", font, m_X + m_Width, m_Y + m_Height, "generic\\nographic");
    m_Thumb = new CScrollButton(m_Name + "But", listBox, m_UpButton, m_DownButton, m_Bar);
    // The thumb comes last so that it lies over the track and takes the pointer first.
    AddChild(m_Bar);
    AddChild(m_UpButton);
    AddChild(m_DownButton);
    AddChild(m_Thumb);
    if (m_ListBox != nullptr) m_ListBox->SetScrollButton(m_Thumb);
}

void CScrollListBox::HandleEvent(const std::string& target, const std::string& message)
{
    // Presses exactly on the thumb's top or bottom edge row, or between them, start no stepping.
    // The track's own "LDwn" is not passed on.
    if (target == m_Bar->GetName() && message == "LDwn") {
        int x, y;
        GetMouseState(&x, &y);
        if (y > m_Thumb->GetY() + m_Thumb->GetHeight())
            CScreenObject::HandleEvent(m_DownButton->GetName(), "LDwn");
        else if (y < m_Thumb->GetY())
            CScreenObject::HandleEvent(m_UpButton->GetName(), "LDwn");
        return;
    }
    CScreenObject::HandleEvent(target, message);
}

void CScrollListBox::Show()
{
    CScreenObject::Show();
    // Example: an up arrow at y 0 with height 16 and a down arrow at y 200 give a track at y 16
    // with height 184, as wide as the up arrow.
    int top = m_UpButton->GetY() + m_UpButton->GetHeight();
    m_Bar->SetX(m_UpButton->GetX());
    m_Bar->SetY(top);
    m_Bar->SetWidth(m_UpButton->GetWidth());
    m_Bar->SetHeight(m_DownButton->GetY() - top);
}
