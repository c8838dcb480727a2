#pragma once
// Small choice widgets: the value cycler (a label from a fixed list stepped by two arrows with
// wrap-around), the tab of a named group, and the check box.
#include <string>

#include "platform/tokenizer.h"
#include "ui/select_button.h"

class CFont;
class CTextObject;

// Options alternate label and code, separated by ",". Every change sends
// (name + "Txt", "ChangeText=" + label) and then (name, code).
class CListButton : public CScreenObject {
public:
    // The pictures "scroll_button", "arrow_left" and "arrow_right" are taken from the folder.
    CListButton(std::string name, std::string options, std::string pictureFolder);

    void SetOptions(std::string options, int pair);
    // Below the first pair selects the last, past the last selects the first.
    void SetSelection(int pair);
    int GetSelection() const { return m_SelectedToken / 2; }
    void SetTextColour(CColour colour);
    CTextObject* GetLabel() const { return m_Label; }

    void HandleEvent(const std::string& target, const std::string& message) override;
    // Re-sends the label, so that it is right even if it changed while hidden.
    void Show() override;

protected:
    void Announce();

    CTokenizer m_Options;
    int m_TokenCount = 0;
    int m_SelectedToken = 0;
    CTextObject* m_Label = nullptr;
};

// A tab: selecting one sends (group, own name); the other tabs of the group release.
class CTabButtonA : public CSelectButton {
public:
    CTabButtonA(std::string name, std::string group, std::string caption, CFont* font, int x, int y);

    // Selects the tab whatever the pointer does (screens preselect a tab from their Show).
    void Select();
    const std::string& GetGroup() const { return m_Group; }

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

protected:
    std::string m_Group;
};

// A check box: ticked while its look is 2; a press on it toggles it.
class CCheckBox : public CSelectButton {
public:
    CCheckBox(std::string name, std::string caption, CFont* font, int x, int y);

    void Toggle();
    bool IsTicked() const { return m_Look == 2; }

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;
};
