/*
 * Builds and runs the chat window's two boxes. m_State records which box is in use (0 closed, 1
 * large, 2 small), and m_CurrentBox and m_CurrentList follow it. Open, Close, Maximise and
 * Minimise change all three, and HandleEvent reaches them from the boxes' buttons or from events
 * sent to the chat's own name. CChatText sends typed lines, and CChatList bounds the received
 * lines and draws only whole ones.
 */
#include "screens/frame/chat.h"

#include "net/server_comms.h"
#include "platform/clip.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "screens/frame/call_state.h"
#include "screens/frame/telepaging.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

#include <algorithm>

namespace {

constexpr int kInputLimit = 100;

CSelectButton* MakeButton(const std::string& name, const std::string& caption)
{
    return new CSelectButton(name, caption, GetFont("mbRoman14"), 400, 300, "generic\\nographic");
}

CTextObject* MakeLabel(const std::string& name)
{
    // This first text stands only until RefreshLabels sets "- Multi" or "- 1-2-1".
    return new CTextObject(name, "- Active", "mbRoman16", CColour(0u), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                           false, "");
}

} // namespace

// The names of one box's objects.
struct CChat::BoxNames {
    const char* box;
    const char* background;
    const char* picture;
    const char* list;
    const char* switchButton;
    const char* closeButton;
    const char* sendButton;
    const char* input;
};

namespace {

// The later call, at 100, is the one that stands; TakeRecord arranges the current list with the
// same pair after each new line.
void ArrangeToNewest(CListBox* list)
{
    list->Arrange(0, 0);
    list->Arrange(100, 0);
}

} // namespace

CChatText::CChatText(std::string name, std::string text, std::string fontName, CColour textColour, int x, int y,
                     int width, int height)
    : CTextObject(std::move(name), std::move(text), std::move(fontName), CColour(0u), textColour, x, y, width,
                  height, true, "")
{
}

// Both the shown and the committed text are cleared and the line deselected, whether or not
// anything was sent. The WHISPER goes to g_CallPartner alone.
void CChatText::SendLine()
{
    // Neither a field separator nor a line break may reach the request.
    const std::string text = JoinTokens(m_Text, "|\r\n", "");
    if (!text.empty()) {
        if (g_CallPartner.empty())
            SendToServer("SAY|msg=" + text);
        else
            SendToServer("WHISPER|TO=" + g_CallPartner + "|msg=" + text);
    }
    m_Selected = false;
    m_Text.clear();
    m_CommittedText.clear();
    Redraw();
}

void CChatText::OnKeyDown(int vk)
{
    // Return is taken over only while the line is shown and focused; otherwise the key reaches the
    // base unchanged.
    if (vk == VK_RETURN && m_Visible && m_Focused) {
        SendLine();
        vk = 0; // the base neither commits nor reports it, and the focus stays
    }
    CTextObject::OnKeyDown(vk);
}

CChatList::CChatList(std::string name, int columns, CColour colour)
    : CListBox(std::move(name), "", columns, colour)
{
}

// Once the 501st line is added, the oldest child is deleted, leaving 500. m_ChildCount is set
// again after each erase so that it matches m_Children.
void CChatList::AddLine(CScreenObject* line)
{
    AddChild(line);
    // Called from the chat's update, outside every walk through this list.
    while (m_Children.size() > static_cast<size_t>(kMaxLines)) {
        delete m_Children.front();
        m_Children.erase(m_Children.begin());
        m_ChildCount = static_cast<int>(m_Children.size());
    }
}

void CChatList::Draw()
{
    if (!m_Visible) return;
    // The lines stand one under another from wherever the scroll put them, so the edges of
    // the box fall anywhere inside a line; the band drawn is narrowed to line boundaries.
    const int boxBottom = m_Y + m_Height;
    int top = m_Y, bottom = boxBottom;
    for (CScreenObject* child : m_Children) {
        auto* line = dynamic_cast<CChatLine*>(child);
        // Only visible chat lines with a positive step narrow the band; the step check keeps the
        // divisions below from dividing by zero.
        if (line == nullptr || !line->IsVisible()) continue;
        const int step = line->GetLineStep();
        const int lineTop = line->GetY(), lineBottom = lineTop + line->GetHeight();
        if (step <= 0) continue;
        // Rounds up to a line boundary: with m_Y 100, a line at 90 and step 16, top becomes 90 +
        // (10 + 15) / 16 * 16 = 106, past the cut line.
        if (lineTop < m_Y && lineBottom > m_Y) top = std::max(top, lineTop + (m_Y - lineTop + step - 1) / step * step);
        // Rounds down: with the box ending at 200, a line at 180 and step 16, bottom becomes 180 +
        // 20 / 16 * 16 = 196.
        if (lineTop < boxBottom && lineBottom > boxBottom)
            bottom = std::min(bottom, lineTop + (boxBottom - lineTop) / step * step);
    }
    if (bottom <= top || !TestClipRect(m_X, top, m_Width, bottom - top)) return;
    // The clip is saved before narrowing and restored after the list has drawn, so drawing after
    // the list is not held to the band.
    int cx, cy, cw, ch;
    GetClipRect(&cx, &cy, &cw, &ch);
    // Inclusive edges: the last row drawn is the one above bottom.
    IntersectClipRect(m_X, top, m_Width, bottom - top - 1);
    CListBox::Draw();
    SetClipRect(cx, cy, cw, ch);
}

CChat::CChat(std::string name) : CScreenObject(std::move(name))
{
    BuildBox({"MinChat", "MinBox", "chat\\box_mini", "MnChatLB", "MnMaxBut", "MnClsBut", "MnSendBut", "MnInput"},
             m_SmallBox, m_SmallList, m_SmallInput);
    BuildBox({"MaxChat", "MaxBox", "chat\\box_maxi", "MxChatLB", "MxMinBut", "MxClsBut", "MxSendBut", "MxInput"},
             m_LargeBox, m_LargeList, m_LargeInput);
    AddChild(m_SmallBox);
    AddChild(m_LargeBox);
    m_SmallLabel = MakeLabel("PausedmodeMin");
    m_SmallBox->AddChild(m_SmallLabel);
    m_LargeLabel = MakeLabel("PausedmodeMax");
    m_LargeBox->AddChild(m_LargeLabel);

    // The new-line sound is loaded only when g_Model is not 2, the same test TakeRecord makes
    // before playing it.
    if (g_Model != 2) m_LineSound = LoadSound("sounds\\news.wav", false);
}

// Box, list and input are handed back through the references; only the send button gets a caption
// and help text.
void CChat::BuildBox(const BoxNames& names, CPopUp*& box, CChatList*& list, CChatText*& input)
{
    box = new CPopUp(names.box);
    box->AddChild(new CStaticGraphic(names.background, names.picture, 0, 0));
    list = new CChatList(names.list, 1, CColour(0u));
    box->AddChild(list);
    box->AddChild(MakeButton(names.switchButton, ""));
    box->AddChild(MakeButton(names.closeButton, ""));
    CSelectButton* send = MakeButton(names.sendButton, "send");
    send->SetHelpText("Send your message");
    box->AddChild(send);
    input = new CChatText(names.input, "", "mbRoman16", CColour(0u), 100, 100, 100, 30);
    input->SetInputLimits(kInputLimit, false);
    box->AddChild(input);
}

void CChat::Open()
{
    // m_OpenOnServer pairs CHATOPEN with CHATCLOSE. Only the first Open after a close sends it and
    // shows the small box, but every Open restarts editing in the small input.
    if (m_OpenOnServer == 0) {
        SendToServer("CHATOPEN");
        ArrangeToNewest(m_SmallList);
        ArrangeToNewest(m_LargeList);
        m_SmallBox->ShowAndRedraw();
        m_LargeBox->HideAndRedraw();
        m_Dragging = false;
        m_CurrentBox = m_SmallBox;
        m_CurrentList = m_SmallList;
        m_State = 2;
        m_OpenOnServer = 1;
    }
    m_SmallInput->BeginEdit(false);
}

void CChat::Close()
{
    // CHATCLOSE and the emptying of both inputs happen once per opening. The boxes, though, are
    // hidden on every call, which SETSTATE relies on for a closed chat.
    if (m_OpenOnServer != 0) {
        SendToServer("CHATCLOSE");
        // Straight to the lines: when a screen change closes the chat, the boxes are not shown
        // yet and an event would reach neither, leaving a half-typed line for the next opening.
        for (CChatText* input : {m_LargeInput, m_SmallInput}) input->HandleEvent(input->GetName(), "ChangeText=");
        m_Dragging = false;
        m_CurrentList = nullptr;
        m_OpenOnServer = 0;
        m_State = 0;
    }
    m_SmallBox->HideAndRedraw();
    m_LargeBox->HideAndRedraw();
}

void CChat::Maximise()
{
    m_Dragging = false;
    // Both inputs are emptied around the switch, so text typed in one box never shows in the
    // other. The last event makes HandleEvent call RefreshLabels, which takes the label from
    // g_CallPartner, not from the message.
    SendEvent("MnInput", "ChangeText=");
    m_SmallBox->HideAndRedraw();
    m_LargeBox->ShowAndRedraw();
    SendEvent("MxInput", "ChangeText=");
    ArrangeToNewest(m_LargeList);
    m_LargeList->Redraw();
    m_CurrentBox = m_LargeBox;
    m_CurrentList = m_LargeList;
    m_LargeInput->BeginEdit(false);
    m_State = 1;
    SendEvent("Chat", "1-2-1");
}

void CChat::Minimise()
{
    m_Dragging = false;
    SendEvent("MxInput", "ChangeText=");
    m_LargeBox->HideAndRedraw();
    m_SmallBox->ShowAndRedraw();
    SendEvent("MnInput", "ChangeText=");
    ArrangeToNewest(m_SmallList);
    m_SmallList->Redraw();
    m_CurrentBox = m_SmallBox;
    m_CurrentList = m_SmallList;
    m_SmallInput->BeginEdit(false);
    m_State = 2;
    SendEvent("Chat", "1-2-1");
}

void CChat::CloseButton()
{
    Close();
    // Closing by the button also stops ringing and ends any call.
    g_CallRinging = 0;
    if (!g_CallPartner.empty()) HangUpFromChat();
}

void CChat::RefreshLabels()
{
    const std::string text = g_CallPartner.empty() ? "ChangeText=- Multi        " : "ChangeText=- 1-2-1        ";
    SendEvent("PausedmodeMax", text);
    SendEvent("PausedmodeMin", text);
}

void CChat::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == "Chat" && (message == "1-2-1" || message == "Multi")) {
        RefreshLabels();
    } else if (target == m_Name && message == "On") {
        Open();
    } else if (target == m_Name && message == "Off") {
        Close();
    } else if (target == m_Name && message == "SETSTATE") {
        if (m_State == 2)
            Minimise();
        else if (m_State == 1)
            Maximise();
        else
            Close(); // a screen's Show has shown both boxes: a closed chat shows neither
    } else if ((target == "MinBox" || target == "MaxBox") && message == "LDwn") {
        m_Dragging = true;
    } else if ((target == "MnClsBut" || target == "MxClsBut") && message == "LUp") {
        CloseButton();
    } else if (target == "MnMaxBut" && message == "LUp") {
        Maximise();
    } else if (target == "MxMinBut" && message == "LUp") {
        Minimise();
    } else if (target == "MxSendBut" && message == "LUp") {
        m_LargeInput->SendLine();
    } else if (target == "MnSendBut" && message == "LUp") {
        m_SmallInput->SendLine();
    }
    // Any left-button release ends a drag, whichever object it was for; every event then reaches
    // the children.
    if (message == "LUp") m_Dragging = false;
    CScreenObject::HandleEvent(target, message);
}

void CChat::OnMouseMove(int x, int y)
{
    CScreenObject::OnMouseMove(x, y);
    if (!m_Dragging || m_CurrentBox == nullptr) return;
    // The box moves only while the pointer is more than 10 pixels inside every screen edge. It is
    // centred across the pointer with its top 10 above, so a box 200 wide with the pointer at
    // (300, 200) goes to (200, 190).
    if (x > 10 && x < GetScreenWidth() - 10 && y > 10 && y < GetScreenHeight() - 10)
        m_CurrentBox->MoveTo(x - m_CurrentBox->GetWidth() / 2, y - 10);
}

void CChat::OnSystemCursorShown()
{
    // Showing the system cursor ends a drag too.
    m_Dragging = false;
    CScreenObject::OnSystemCursorShown();
}
