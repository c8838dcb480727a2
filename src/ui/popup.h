#pragma once
// Transient panels over a screen: CPopUp, a full-picture container switched by ("name", "ON")
// and ("name", "OFF"), and CDialogue, a message box with a wrapped text and an OK and/or
// Cancel button, driven by "TurnOn", "TurnOff" and "ChangeText=..." events.
#include <string>

#include "ui/static_graphic.h"

class CListBox;
class CTextObject;

class CPopUp : public CScreenObject {
public:
    explicit CPopUp(std::string name);
    void HandleEvent(const std::string& target, const std::string& message) override;
};

class CDialogue : public CStaticGraphic {
public:
    // buttons is a layout-style list such as "ButOk=OK" or "ButOk=OK,ButCancel=Cancel"; kind
    // has no effect.
    CDialogue(const std::string& name, const std::string& kind, const std::string& buttons);

    // Shown or hidden past the dialogue's own Show, which always hides it.
    void ShowAndRedraw();
    void HideAndRedraw();

    CListBox* GetTextList() const { return m_TextList; }
    CTextObject* GetTextLine() const { return m_TextLine; }

    void HandleEvent(const std::string& target, const std::string& message) override;
    // Whenever a parent shows the dialogue, it stays hidden.
    void Show() override;

protected:
    CListBox* m_TextList;
    CTextObject* m_TextLine = nullptr;
};
