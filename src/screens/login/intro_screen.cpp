/*
 * Plays the intro movie over the login background and switches to the login screen when it ends or
 * Escape is pressed. When g_Model is 2 no movie object is added, and Show moves on at once.
 */
#include "screens/login/intro_screen.h"

#include "platform/keys.h"
#include "platform/settings.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/video_object.h"

CIntroScreen::CIntroScreen() : CScreen("IntroScr")
{
    AddChild(new CStaticGraphic("LoginBackGround", "", 0, 0));
    if (g_Model != 2) AddChild(new CVideoObject("Introvid", "movies\\intro.bik", false, true, false));
}

void CIntroScreen::Show()
{
    CScreen::Show();
    SendEvent("Introvid", "START");
    if (g_Model == 2) SwitchScreen("LoginScr", "", "");
}

void CIntroScreen::OnKeyDown(int vk)
{
    if (vk == VK_ESCAPE) {
        SendEvent("Introvid", "STOP");
        SwitchScreen("LoginScr", "", "");
    }
    CScreen::OnKeyDown(vk);
}

// The current-screen test stops an end event that comes after Escape has already left from
// switching a second time.
void CIntroScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // A movie that cannot play ends at once, so this also moves on from a missing movie.
    if (target == "VideoEnds" && GetCurrentScreenName() == m_Name) SwitchScreen("LoginScr", "", "");
    CScreen::HandleEvent(target, message);
}
