#pragma once
// The common frame's "MenuButton": a click unrolls ten entries, one per main screen, one entry
// per frame; a second click rolls them up. Each entry is a CSlideButton that switches to its
// screen when the left button is released over it. Entries are greyed for the current screen,
// while working offline, during a match (first team and tactics) and at half time.
#include <string>

#include "ui/select_button.h"

class CSlideButton : public CSelectButton {
public:
    CSlideButton(std::string name, std::string target);

    const std::string& GetTarget() const { return m_Target; }

    void OnLButtonUp() override;

protected:
    std::string m_Target;
};

class CMenuBut : public CSelectButton {
public:
    static constexpr int kItemCount = 10;
    enum { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

    CMenuBut();

    void DisableItem(int i);
    void EnableItem(int i);
    // Hides every entry without a redraw; the menu state is left alone.
    void HideItems();
    // Rolls an open or opening menu up (one entry a frame), as a second click would.
    void RollUp();

    CSlideButton* GetItem(int i) const { return i >= 0 && i < kItemCount ? m_Items[i] : nullptr; }
    bool IsItemEnabled(int i) const { return i >= 0 && i < kItemCount && m_ItemEnabled[i]; }
    int GetMenuState() const { return m_MenuState; }
    int GetOpenIndex() const { return m_OpenIndex; }

    void OnLButtonUp() override;
    void Update() override;
    void Show() override;

protected:
    int m_OpenIndex = 0;
    int m_MenuState = Closed;
    CSlideButton* m_Items[kItemCount];
    bool m_ItemEnabled[kItemCount];
};
