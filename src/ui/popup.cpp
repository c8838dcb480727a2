/*
 * Builds the two popup kinds and routes their events. CPopUp takes the whole picture and answers
 * ON and OFF sent to its own name. CDialogue builds a one-column text list and the buttons named
 * in its key list, and on ChangeText rebuilds that list around one wrapped text object. Both
 * always pass the event on to their base afterwards, so children still receive it.
 */
#include "ui/popup.h"

#include "platform/font.h"
#include "platform/window.h"
#include "ui/layout.h"
#include "ui/list_box.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

CPopUp::CPopUp(std::string name) : CScreenObject(std::move(name))
{
    m_X = 0;
    m_Y = 0;
    m_Width = GetScreenWidth();
    m_Height = GetScreenHeight();
}

void CPopUp::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_Name) {
        if (message == "ON") ShowAndRedraw();
        else if (message == "OFF") HideAndRedraw();
    }
    CScreenObject::HandleEvent(target, message);
}

CDialogue::CDialogue(const std::string& name, const std::string& /*kind*/, const std::string& buttons)
    : CStaticGraphic(name, "", 0, 0)
{
    m_TextList = new CListBox(name + "TextLB", "", 1, CColour(0x00000000u));
    AddChild(m_TextList);
    std::string caption;
    if (GetKeyValue(buttons, "ButOk", caption))
        AddChild(new CSelectButton(name + "ButOk", caption, GetFont("mbRoman14"), 400, 300,
                                   "generic\\nographic"));
    // Emptied before the second lookup, so the Cancel caption does not start from the OK one.
    caption.clear();
    if (GetKeyValue(buttons, "ButCancel", caption))
        AddChild(new CSelectButton(name + "ButCancel", caption, GetFont("mbRoman14"), 400, 300,
                                   "generic\\nographic"));
}

void CDialogue::ShowAndRedraw()
{
    CScreenObject::Show();
    Redraw();
}

void CDialogue::HideAndRedraw()
{
    CScreenObject::Hide();
    Redraw();
}

void CDialogue::Show()
{
    CStaticGraphic::Show();
    // The base Show runs first so the subtree is shown as usual; the Hide after it leaves the
    // dialogue invisible until a TurnOn event.
    Hide();
}

void CDialogue::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_Name + "ButCancel") {
        if (message == "LUp") HideAndRedraw();
    } else if (target == m_Name + "ButOk") {
        if (message == "LUp") HideAndRedraw();
    } else if (target == m_Name) {
        if (message == "TurnOn") ShowAndRedraw();
        else if (message == "TurnOff") HideAndRedraw();
        // Matched anywhere in the message, because the text travels in the same string, which is
        // handed unchanged to the new text object's own HandleEvent.
        if (message.find("ChangeText") != std::string::npos) {
            // One text object as tall as its wrapped lines replaces the previous one.
            m_TextList->DeleteChildren();
            m_TextLine = new CTextObject(m_Name + "Text", "", "mbRoman16", CColour(0x00000000u),
                                         CColour(0x00000000u), 0, 0, m_TextList->GetWidth(), 18,
                                         false, "");
            m_TextLine->HandleEvent(m_Name + "Text", message);
            // Centred, as a one-line message is: a wrapped message must not sit off to the left.
            m_TextLine->SetStyle(2, false, false, false);
            m_TextLine->WrapText(0, "", 0);
            m_TextList->AddChild(m_TextLine);
            // Arranged after the wrap, from the top with no spacing, so the list lays out the text
            // object at its wrapped height.
            m_TextList->Arrange(0, 0);
            m_TextList->Redraw();
        }
    }
    CStaticGraphic::HandleEvent(target, message);
}
