/*
 * Implements the traversal of the screen-object tree. Most input, update, event and drawing calls
 * return at once on a hidden object; otherwise they pass the call to every child before the object
 * acts itself. The mouse-move pass visits children last first, and the shared g_MouseClaimed flag
 * lets only the first object that hits the pointer own it. The button and key handlers then send
 * events named after the objects that hold the pointer. Layout lines are read and written here,
 * and children dropped by DeleteChildren wait in a file-local list until DeleteDeferredObjects
 * frees them.
 */
#include "ui/screen_object.h"

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

// Allocated with new and never deleted in this file, so the list outlives every static destructor
// that might still queue objects into it.
std::vector<CScreenObject*>& g_DeferredDeletes = *new std::vector<CScreenObject*>;

// strtod reads the leading number and gives 0 for text without one. The float and int steps
// truncate and saturate: "12.9" gives 12, "-3.7" gives -3 and "1e20" gives INT_MAX.
int LayoutNumber(const std::string& text)
{
    return FloatToInt(DoubleToFloat(std::strtod(text.c_str(), nullptr)));
}

} // namespace

CScreenObject::CScreenObject(std::string name) : m_Name(std::move(name))
{
    if (m_Name.empty()) ReportError("Object has no name");
}

CScreenObject::~CScreenObject() = default;

void CScreenObject::SaveLayout(FILE* file)
{
    // Children are written before their parent. A child named "CommonScr" is skipped together with
    // its whole subtree.
    ForEachChild([file](CScreenObject* c) {
        if (c->m_Name != "CommonScr") c->SaveLayout(file);
    });
    // An object outside the layout writes no line of its own, but its children above still wrote
    // theirs.
    if (m_InLayout)
        std::fprintf(file, "Name=%s,XPOS=%d,YPOS=%d,WIDTH=%d,HEIGHT=%d,NEXTTAB=%s,PREVTAB=%s\n",
                     m_Name.c_str(), m_X, m_Y, m_Width, m_Height, m_NextTab.c_str(),
                     m_PrevTab.c_str());
}

void CScreenObject::ApplyLayout()
{
    // Children take their layout even when this object is outside it.
    ForEachChild([](CScreenObject* c) { c->ApplyLayout(); });
    if (!m_InLayout) return;
    // Several lines for one name are applied in file order, so for each key the last line that
    // sets it wins.
    auto range = g_LayoutLines.equal_range(m_Name);
    for (auto it = range.first; it != range.second; ++it) {
        const std::string& line = it->second;
        std::string value;
        if (GetKeyValue(line, "XPOS", value)) m_X = LayoutNumber(value);
        if (GetKeyValue(line, "YPOS", value)) m_Y = LayoutNumber(value);
        if (GetKeyValue(line, "WIDTH", value)) m_Width = LayoutNumber(value);
        if (GetKeyValue(line, "HEIGHT", value)) m_Height = LayoutNumber(value);
        if (GetKeyValue(line, "NEXTTAB", value)) m_NextTab = value;
        if (GetKeyValue(line, "PREVTAB", value)) m_PrevTab = value;
    }
}

bool CScreenObject::HitTest(int x, int y)
{
    // Strictly inside: the border pixels do not hit. Widened so huge layouts cannot overflow.
    long long left = m_X, top = m_Y;
    // Example: m_X 10 and m_Width 20 accept x from 11 to 29 only.
    return x > left && x < left + m_Width && y > top && y < top + m_Height;
}

void CScreenObject::OnMouseMove(int x, int y)
{
    // Every move restarts the help delay. The first object reached closes an open bubble, sending
    // its own help text, and clears the timer, so Update must see the pointer at rest again for
    // over a second.
    if (g_HelpTimer != 0) {
        if (g_HelpOpen) {
            SendEvent("CloseHelp", m_HelpText);
            g_HelpOpen = false;
        }
        g_HelpTimer = 0;
    }
    // A hidden object keeps its m_MouseOver unchanged here; Hide is what clears it.
    if (!m_Visible) return;
    // Top-most first: the last child is drawn on top, so it gets the first claim.
    size_t i = m_Children.size();
    while (i > 0) {
        --i;
        // Resumes at the new last child after the decrement, so a child that shrinks the list
        // cannot cause an out-of-range read.
        if (i >= m_Children.size()) { // the list shrank under us
            i = m_Children.size();
            continue;
        }
        if (CScreenObject* child = m_Children[i]) child->OnMouseMove(x, y);
    }
    bool hit = false;
    // Children ran first, so an inner object that holds the pointer claims it and its enclosing
    // parents see no hit.
    if (!g_MouseClaimed) {
        hit = HitTest(x, y);
        if (hit) g_MouseClaimed = true;
    }
    // The previous and current hit pick exactly one of the four notifications: false to true
    // enters, true to false leaves, and the other two report staying over or outside.
    if (!m_MouseOver && hit) OnMouseEnter();
    else if (!hit && m_MouseOver) OnMouseLeave();
    else if (m_MouseOver && hit) OnMouseStillOver();
    else OnMouseStillOutside();
}

void CScreenObject::OnMouseEnter()
{
    m_MouseOver = true;
}

void CScreenObject::OnMouseLeave()
{
    m_MouseOver = false;
}

void CScreenObject::OnSystemCursorShown()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnSystemCursorShown(); });
}

void CScreenObject::OnSystemCursorHidden()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnSystemCursorHidden(); });
}

void CScreenObject::OnMouseStillOver() {}

void CScreenObject::OnMouseStillOutside() {}

void CScreenObject::OnLButtonDown()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnLButtonDown(); });
    // Sent after the children have reacted. SendEvent goes to the current screen's HandleEvent, so
    // the whole visible tree sees ("name", "LDwn").
    if (m_MouseOver) SendEvent(m_Name, "LDwn");
}

void CScreenObject::OnLButtonUp()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnLButtonUp(); });
    if (m_MouseOver) SendEvent(m_Name, "LUp");
}

void CScreenObject::OnRButtonDown()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnRButtonDown(); });
    if (m_MouseOver) SendEvent(m_Name, "RDwn");
}

void CScreenObject::OnRButtonUp()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->OnRButtonUp(); });
    if (m_MouseOver) {
        // The command id goes out before the object's own "RUp".
        if (!m_CommandId.empty()) SendEvent("CMDID", m_CommandId);
        SendEvent(m_Name, "RUp");
    }
}

void CScreenObject::OnMouseWheel(int delta)
{
    if (!m_Visible) return;
    ForEachChild([delta](CScreenObject* c) { c->OnMouseWheel(delta); });
}

void CScreenObject::OnKeyDown(int vk)
{
    if (!m_Visible) return;
    if (vk == VK_TAB && m_MouseOver) {
        // The 0x8000 bit of the Shift key state selects PrevTab; otherwise NextTab is used. With
        // the default "NA" nothing is found unless an object has that name.
        const std::string& target = (GetAsyncKey(VK_SHIFT) & 0x8000) ? m_PrevTab : m_NextTab;
        CScreenObject* screen = GetCurrentScreen();
        // The pointer jumps to the target's centre; for example, x 100 and width 40 give 120. The
        // target gets the pointer on the next mouse-move pass.
        if (CScreenObject* found = screen != nullptr ? screen->FindChild(target) : nullptr)
            SetMousePos(found->m_X + found->m_Width / 2, found->m_Y + found->m_Height / 2);
    }
    ForEachChild([vk](CScreenObject* c) { c->OnKeyDown(vk); });
    // The virtual calls run any override and walk the children again, but only objects whose
    // m_MouseOver is set send events.
    if (vk == VK_RETURN && m_MouseOver) {
        // A click by keyboard.
        OnLButtonDown();
        OnLButtonUp();
    }
}

void CScreenObject::OnKeyUp(int vk)
{
    if (!m_Visible) return;
    ForEachChild([vk](CScreenObject* c) { c->OnKeyUp(vk); });
}

void CScreenObject::OnChar(char ch)
{
    if (!m_Visible) return;
    ForEachChild([ch](CScreenObject* c) { c->OnChar(ch); });
}

void CScreenObject::Update()
{
    if (!m_Visible) return;
    if (m_HasHelp && m_MouseOver && g_HelpActive) {
        uint32_t now = GetTime();
        if (g_HelpTimer == 0) g_HelpTimer = now;
        // Unsigned subtraction stays correct across a clock wrap. Example: timer 5000 and now 6001
        // open the bubble once, and g_HelpOpen blocks a second "OpenHelp".
        if (now - g_HelpTimer > 1000 && !g_HelpOpen) {
            SendEvent("OpenHelp", m_HelpText);
            g_HelpOpen = true;
        }
    }
    ForEachChild([](CScreenObject* c) { c->Update(); });
}

void CScreenObject::Redraw()
{
    // The whole current screen is drawn through the clip set to this object's rectangle. The
    // display lock spans both drawing and presenting.
    if (!g_RedrawEnabled) return;
    CDisplayLock hold;
    SetClipRect(m_X, m_Y, m_Width, m_Height);
    DrawScreen();
    PresentRect(m_X, m_Y, m_Width, m_Height);
}

void CScreenObject::RedrawAll()
{
    // Unlike Redraw, this ignores g_RedrawEnabled and draws through the event handler's
    // DrawScreenAll.
    CDisplayLock hold;
    SetClipRect(m_X, m_Y, m_Width, m_Height);
    g_ScreenEventHandler.DrawScreenAll();
    PresentRect(m_X, m_Y, m_Width, m_Height);
}

bool CScreenObject::IsInClip()
{
    return TestClipRect(m_X, m_Y, m_Width, m_Height);
}

void CScreenObject::HandleEvent(const std::string& target, const std::string& message)
{
    if (!m_Visible) return;
    ForEachChild([&](CScreenObject* c) { c->HandleEvent(target, message); });
}

void CScreenObject::Draw()
{
    if (!m_Visible) return;
    ForEachChild([](CScreenObject* c) { c->Draw(); });
}

void CScreenObject::DrawAll()
{
    // Unlike Draw, this walks hidden objects as well.
    ForEachChild([](CScreenObject* c) { c->DrawAll(); });
}

void CScreenObject::Prepare()
{
    ForEachChild([](CScreenObject* c) { c->Prepare(); });
}

void CScreenObject::Show()
{
    // The parent is marked visible before its children.
    m_Visible = true;
    ForEachChild([](CScreenObject* c) { c->Show(); });
}

void CScreenObject::Hide()
{
    ForEachChild([](CScreenObject* c) { c->Hide(); });
    // Clearing m_MouseOver without OnMouseLeave means the next pass over the object reports
    // OnMouseEnter again.
    m_Visible = false;
    m_MouseOver = false;
}

void CScreenObject::MoveBy(int dx, int dy)
{
    m_X += dx;
    m_Y += dy;
    ForEachChild([dx, dy](CScreenObject* c) { c->MoveBy(dx, dy); });
}

void CScreenObject::MoveTo(int x, int y)
{
    int ox = m_X, oy = m_Y, w = m_Width, h = m_Height;
    // Moving also makes the object visible, though children keep their own visibility.
    m_Visible = true;
    MoveBy(x - ox, y - oy);
    // Redraw the union of the old and the new place.
    int left, width, top, height;
    // Example: old x 100 with width 40 and new x 80 give left 80 and width 60, covering both
    // places.
    if (x < ox) { left = x; width = ox + w - x; }
    else { left = ox; width = x + w - ox; }
    if (y < oy) { top = y; height = oy + h - y; }
    else { top = oy; height = y + h - oy; }
    CDisplayLock hold;
    SetClipRect(left, top, width, height);
    DrawScreen();
    const int lastX = GetScreenWidth() - 1, lastY = GetScreenHeight() - 1;
    // Only the corner is pulled into the picture here; PresentRect clamps the rectangle itself.
    left = left < 0 ? 0 : (left > lastX ? lastX : left);
    top = top < 0 ? 0 : (top > lastY ? lastY : top);
    PresentRect(left, top, width, height);
}

void CScreenObject::SetPosition(int x, int y)
{
    // Moves the subtree without changing visibility or redrawing.
    MoveBy(x - m_X, y - m_Y);
}

std::string* CScreenObject::GetText()
{
    return &m_Name;
}

void CScreenObject::AddChild(CScreenObject* child)
{
    m_Children.push_back(child);
    // m_ChildCount counts additions; only DeleteChildren resets it.
    ++m_ChildCount;
}

CScreenObject* CScreenObject::FindChild(const std::string& name)
{
    // Null entries are skipped, and the first match in pre-order wins even when names repeat.
    if (m_Name == name) return this;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i] != nullptr)
            if (CScreenObject* found = m_Children[i]->FindChild(name)) return found;
    return nullptr;
}

void CScreenObject::DeleteChildren()
{
    for (CScreenObject* child : m_Children)
        if (child != nullptr) g_DeferredDeletes.push_back(child);
    m_Children.clear();
    m_ChildCount = 0;
}

CScreenObject* CScreenObject::GetChild(int index) const
{
    // Negative and out-of-range indexes give null, and so can a null entry.
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size()) return nullptr;
    return m_Children[index];
}

void CScreenObject::SetHelpText(std::string text)
{
    m_HelpText = std::move(text);
    // Any text, even empty, makes the object eligible for help bubbles in Update.
    m_HasHelp = true;
}

void CScreenObject::SetCommandId(std::string id)
{
    m_CommandId = std::move(id);
}

bool CScreenObject::IsMouseOverTree() const
{
    if (m_MouseOver) return true;
    for (const CScreenObject* child : m_Children)
        if (child != nullptr && child->IsMouseOverTree()) return true;
    return false;
}

void CScreenObject::HideAndRedraw()
{
    // Hiding first lets the redraw paint what lies beneath. With redrawing off, the object is only
    // hidden.
    Hide();
    Redraw();
}

void CScreenObject::ShowAndRedraw()
{
    Show();
    Redraw();
}

void HideObject(CScreenObject* object)
{
    object->Hide();
}

void ShowObject(CScreenObject* object)
{
    object->Show();
}

void DeleteDeferredObjects()
{
    // Destructors may delete further children; keep going until nothing is left. An object
    // that was a child of two cleared parents is deleted once.
    std::unordered_set<CScreenObject*> deleted;
    while (!g_DeferredDeletes.empty()) {
        std::vector<CScreenObject*> batch;
        // Swapping empties the global list, so objects queued by the destructors of this batch
        // land there and form the next round.
        batch.swap(g_DeferredDeletes);
        for (CScreenObject* object : batch)
            if (deleted.insert(object).second) delete object;
    }
}

size_t DeferredObjectCount()
{
    return g_DeferredDeletes.size();
}

int FloatToInt(float value)
{
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable as a float, and every float below it fits in an int. The cast
    // truncates toward zero.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

float DoubleToFloat(double value)
{
    if (std::isnan(value)) return 0.0f;
    // Infinities clamp here too, since they compare beyond FLT_MAX.
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
