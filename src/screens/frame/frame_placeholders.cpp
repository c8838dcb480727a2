#include "screens/frame/frame_placeholders.h"

#include "ui/screen_manager.h"

namespace {
// Nothing is awaited, so the wait box that the frame opened for it closes now.
void NothingToWaitFor()
{
    SendEvent("CloseWait", "test");
}
} // namespace

CChat::CChat() : CScreenObject("ComChat")
{
    m_Width = 0;
    m_Height = 0;
}

CNewsFlash::CNewsFlash() : CScreenObject("NewsFlash")
{
    m_Width = 0;
    m_Height = 0;
}

CFixtureMenu::CFixtureMenu() : CScreenObject("FixtureMenu")
{
    m_Width = 0;
    m_Height = 0;
}

CShowPlayerScreen::CShowPlayerScreen() : CPopUp("ShowPlayerScr")
{
}

void CShowPlayerScreen::ShowPlayer(const std::string& /*playerId*/)
{
    NothingToWaitFor();
}

CViewClubScreen::CViewClubScreen() : CPopUp("ViewClubScr")
{
}

void CViewClubScreen::ShowClub(const std::string& /*clubId*/)
{
    NothingToWaitFor();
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
