#pragma once
// The row of seven buttons that moves between the seven cups and fixtures screens. It sits in
// the common frame, so it is in every in-game screen's tree; its buttons show only when one of
// the seven screens asks ("On"), with that screen's own button greyed and inert.
#include "ui/screen_object.h"

#include <string>

class CSlideButton;

class CFixtureMenu : public CScreenObject {
public:
    static constexpr int kButtonCount = 7;

    CFixtureMenu();

    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    CSlideButton* GetButton(int i) const { return i >= 0 && i < kButtonCount ? m_Buttons[i] : nullptr; }

private:
    CSlideButton* m_Buttons[kButtonCount] = {};
};
