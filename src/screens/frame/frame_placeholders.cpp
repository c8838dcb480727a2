#include "screens/frame/frame_placeholders.h"

#include "ui/screen_manager.h"

namespace {
// Nothing is awaited, so the wait box that the frame opened for it closes now.
void NothingToWaitFor()
{
    SendEvent("CloseWait", "test");
}
} // namespace

CFixtureMenu::CFixtureMenu() : CScreenObject("FixtureMenu")
{
    m_Width = 0;
    m_Height = 0;
}

CMatchStatsPopUp::CMatchStatsPopUp() : CPopUp("MatchInfoPopUpScr")
{
}

void CMatchStatsPopUp::Fill(const std::string& /*matchId*/)
{
    NothingToWaitFor();
}

CShowPlayerStats::CShowPlayerStats() : CPopUp("PlayerStatsScr")
{
}

void CShowPlayerStats::ShowMatch()
{
    NothingToWaitFor();
}

CFriendlyPopup::CFriendlyPopup() : CPopUp("FriendlyPopup")
{
}
