#include "screens/frame/frame_placeholders.h"

#include "ui/screen_manager.h"

namespace {
// Nothing is awaited, so the wait box that the frame opened for it closes now.
void NothingToWaitFor()
{
    SendEvent("CloseWait", "test");
}

// An empty stand-in takes no room, so that when shown it never keeps the pointer from the
// frame's buttons.
void TakeNoRoom(CScreenObject* object)
{
    object->SetWidth(0);
    object->SetHeight(0);
}
} // namespace

CMatchStatsPopUp::CMatchStatsPopUp() : CPopUp("MatchInfoPopUpScr")
{
    TakeNoRoom(this);
}

void CMatchStatsPopUp::Fill(const std::string& /*matchId*/)
{
    NothingToWaitFor();
}

CShowPlayerStats::CShowPlayerStats() : CPopUp("PlayerStatsScr")
{
    TakeNoRoom(this);
}

void CShowPlayerStats::ShowMatch()
{
    NothingToWaitFor();
}
