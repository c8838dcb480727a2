/*
 * Implements the picture widgets: a static picture whose size follows the loaded picture, an
 * animation stepped by frame ticks, a picture with a one-line label, and the software pointer.
 * LoadGraphic is the one place where the picture, its name and the object's size change. The
 * constructor, SetGraphic, the layout's GRAPHIC key and the "ChangeGraphic" event all reach the
 * picture through it. The animation and the labelled picture reuse the picture and its current
 * frame, m_Frame, which Draw passes to the picture.
 */
#include "ui/static_graphic.h"

#include "platform/font.h"
#include "ui/fit_text.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"

CStaticGraphic::CStaticGraphic(std::string name, std::string graphic, int x, int y)
    : CScreenObject(std::move(name))
{
    m_X = x;
    m_Y = y;
    m_Width = 0;
    m_Height = 0;
    // An empty name loads nothing, so the object keeps the 0 x 0 size set just above.
    if (!graphic.empty()) LoadGraphic(graphic);
}

void CStaticGraphic::LoadGraphic(const std::string& graphic)
{
    m_GraphicName = graphic;
    m_Graphic.Load(graphic);
    m_Width = m_Graphic.GetWidth();
    m_Height = m_Graphic.GetHeight();
}

void CStaticGraphic::SetGraphic(std::string graphic)
{
    LoadGraphic(graphic);
    // With m_InLayout cleared, ApplyLayout returns at once and SaveLayout writes no GRAPHIC line.
    m_InLayout = false;
}

void CStaticGraphic::SaveLayout(FILE* file)
{
    if (m_InLayout) std::fprintf(file, "Name=%s,GRAPHIC=%s\n", m_Name.c_str(), m_GraphicName.c_str());
    CScreenObject::SaveLayout(file);
}

void CStaticGraphic::ApplyLayout()
{
    if (!m_InLayout) return;
    CScreenObject::ApplyLayout();
    // Every layout line filed under this name is scanned, so when several carry GRAPHIC, the last
    // one loaded is the one kept.
    auto range = g_LayoutLines.equal_range(m_Name);
    for (auto it = range.first; it != range.second; ++it) {
        std::string value;
        if (GetKeyValue(it->second, "GRAPHIC", value)) LoadGraphic(value);
    }
}

void CStaticGraphic::HandleEvent(const std::string& target, const std::string& message)
{
    std::string value;
    // Only an event aimed at this object by name changes the picture, but the base handler still
    // sees every event.
    if (target == m_Name && GetKeyValue(message, "ChangeGraphic", value)) {
        LoadGraphic(value);
        Redraw();
    }
    CScreenObject::HandleEvent(target, message);
}

void CStaticGraphic::Draw()
{
    if (!m_Visible) return;
    m_Graphic.Draw(m_X, m_Y, 0, m_Frame);
    CScreenObject::Draw();
}

void CStaticGraphic::OnKeyDown(int vk)
{
    CScreenObject::OnKeyDown(vk);
}

CAnimGraphic::CAnimGraphic(std::string name, int pauseTicks, int ticksPerFrame, bool loop)
    : CStaticGraphic(std::move(name), "", 0, 0), m_PauseTicks(pauseTicks), m_TicksPerFrame(ticksPerFrame),
      m_Loop(loop)
{
}

void CAnimGraphic::Update()
{
    CStaticGraphic::Update();
    if (!m_Running) return;
    // During the pause after a full cycle, ticks only count the pause down, clamped at zero, and
    // no frame advances.
    if (m_PauseLeft != 0) {
        m_PauseLeft -= GetFrameTicks();
        if (m_PauseLeft < 0) m_PauseLeft = 0;
        return;
    }
    m_TickCount += GetFrameTicks();
    // The comparison is strict: with 5 ticks per frame and 2 ticks per pass, the count goes 2, 4,
    // 6, the frame advances at 6 and 1 is carried over.
    if (m_TickCount > m_TicksPerFrame) {
        m_TickCount -= m_TicksPerFrame;
        ++m_Frame;
        // After the last frame, the animation goes back to frame 0 and starts the pause. A
        // non-looping one also stops.
        if (m_Frame >= m_Graphic.GetFrameCount(0)) {
            m_TickCount = 0;
            m_PauseLeft = m_PauseTicks;
            m_Frame = 0;
            if (!m_Loop) m_Running = false;
        }
        Redraw();
    }
}

void CAnimGraphic::HandleEvent(const std::string& target, const std::string& message)
{
    CStaticGraphic::HandleEvent(target, message);
    if (target != m_Name) return;
    if (message == "ANIMSTART" || message == "ANIMSTOP") {
        // Both messages reset the cycle to frame 0 with no pause. Only ANIMSTART leaves it
        // running.
        m_Running = message == "ANIMSTART";
        m_Frame = 0;
        m_TickCount = 0;
        m_PauseLeft = 0;
    }
}

void CAnimGraphic::OnMouseEnter()
{
    // Deliberately leaves m_MouseOver alone: an animation never counts as under the pointer.
    m_Running = true;
    // Hovering restarts a stopped animation, and a pending pause is dropped by starting again from
    // frame 0.
    if (m_PauseLeft != 0) {
        m_Frame = 0;
        m_TickCount = 0;
        m_PauseLeft = 0;
    }
}

void CAnimGraphic::NextFrame()
{
    CStaticGraphic::Update();
    int count = m_Graphic.GetFrameCount(0);
    // The frame steps once and wraps with no pause: with 4 frames, frame 3 goes to 0. With no
    // frames it stays at 0.
    m_Frame = count > 0 ? (m_Frame + 1) % count : 0;
    Redraw();
}

CGraphicText::CGraphicText(const std::string& name, const std::string& label, CFont* font, int x, int y,
                           int justify)
    : CStaticGraphic(name, "", x, y), m_Label(label), m_Font(font), m_Justify(justify)
{
    m_Colour = CColour(0xFFFFFFFFu);
}

void CGraphicText::SetTextColour(CColour colour, bool shadow)
{
    m_Colour = colour;
    m_Shadow = shadow;
}

void CGraphicText::GetLabelPosition(int* x, int* y) const
{
    int w = 0, h = 0;
    if (m_Font != nullptr) {
        // The label is measured as it will be drawn, cut to fit the width, so the position matches
        // the text that Draw shows.
        const std::string shown = FitCellText(m_Font, m_Label, m_Width, m_Justify, 2);
        m_Font->MeasureText(&w, &h, shown.c_str(), 2, 0);
    }
    // Any justify value other than 0 or 1 centres: a width of 100 and text of 40 put the label at
    // m_X + 30.
    if (m_Justify == 0) *x = m_X + kTextLeftMargin;
    else if (m_Justify == 1) *x = m_X + m_Width - w;
    else *x = m_X + (m_Width - w) / 2;
    *y = m_Y + (m_Height - h) / 2 + 1;
}

void CGraphicText::Draw()
{
    CStaticGraphic::Draw();
    if (!m_Visible || m_Font == nullptr) return;
    int x, y;
    GetLabelPosition(&x, &y);
    // Cut to fit the picture, so that a long name never runs into the next cell.
    const std::string shown = FitCellText(m_Font, m_Label, m_Width, m_Justify, 2);
    m_Font->DrawText(x, y, shown.c_str(), m_Colour, 2, 0, m_Shadow, 0);
}

std::string* CGraphicText::GetText()
{
    return &m_Label;
}

CCursor::CCursor(std::string name, std::string graphic) : CStaticGraphic(std::move(name), std::move(graphic), 0, 0)
{
    m_InLayout = false;
}

void CCursor::Show()
{
    CStaticGraphic::Show();
    // Whatever the base Show set, the pointer stays hidden until a mouse move.
    m_Visible = false; // drawn from the first mouse move on
}

void CCursor::OnMouseMove(int x, int y)
{
    g_MouseClaimed = false;
    MoveTo(x, y);
    CStaticGraphic::OnMouseMove(x, y);
}

void CCursor::OnSystemCursorShown()
{
    // The software pointer is drawn only while the system pointer is hidden, so the two never show
    // together.
    m_Visible = false;
    Redraw();
}

void CCursor::OnSystemCursorHidden()
{
    m_Visible = true;
    Redraw();
}
