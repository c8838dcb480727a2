#include "support/bare_screen.h"

#include "ui/screen.h"
#include "ui/screen_manager.h"

namespace {

class CBareScreen : public CScreen {
public:
    CBareScreen() : CScreen(kBareScreen)
    {
        if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
    }
    void Show() override
    {
        CScreen::Show();
        // As every in-game screen does, so that the frame's clock catches up.
        SendEvent("TimeChangeScreen", "");
    }
};

} // namespace

void RegisterBareScreen()
{
    if (FindObject(kBareScreen) == nullptr) RegisterScreen(new CBareScreen);
}
