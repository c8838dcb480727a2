#pragma once
// The intro screen "IntroScr": the intro movie over the login background, then the login
// screen, when the movie ends, on Escape, or at once in the edition without movies.
#include "ui/screen.h"

class CIntroScreen : public CScreen {
public:
    CIntroScreen();

    void Show() override;
    void OnKeyDown(int vk) override;
    void HandleEvent(const std::string& target, const std::string& message) override;
};
