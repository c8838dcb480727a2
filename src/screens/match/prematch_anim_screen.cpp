/*
 * Builds the pre-match animation screen from three panels and sixteen pairs of line-up captions,
 * plus three video objects unless g_Model is 2. Show resets the phase and hides all but the start
 * panel. It reads the match-day record and switches away at once when the match is already under
 * way or no countdown runs. HandleEvent turns each "VideoEnds" message into one of three finished
 * flags, which Advance waits on.
 */
#include "screens/match/prematch_anim_screen.h"

#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/settings.h"
#include "ui/data_text.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/video_object.h"

namespace {

// HandleEvent compares the "VideoEnds" message with these same texts to tell which clip ended, so
// a clip's path and its match must stay identical.
const char* const kFirstClip = "movies\\new_first.bik";
const char* const kSecondClip = "movies\\new_mid.bik";
const char* const kEndClip = "movies\\new_end.bik";

// The returned pop-up is not yet attached; the constructor adds each one as a child of the screen.
CPopUp* Panel(const std::string& name, const std::string& picture)
{
    auto* panel = new CPopUp(name);
    panel->AddChild(new CStaticGraphic(picture, "", 0, 0));
    return panel;
}

CTextData* Caption(const std::string& name, const std::string& key, const std::string& field)
{
    return new CTextData(name, key, field, "mbRoman14", CColour(0x00000000u));
}

} // namespace

CPrematchAnimScreen::CPrematchAnimScreen() : CScreen("PrematchAnimScr")
{
    m_Start = Panel("Start", "StartScr");
    AddChild(m_Start);
    m_Middle = Panel("Middle", "MiddleScr");
    AddChild(m_Middle);
    m_End = Panel("End", "EndScr");
    AddChild(m_End);
    m_Middle->AddChild(Caption("Team", "TEAM", "TEAM"));
    // FillLineUp and BlankCaptions reach these captions only through the names PMPlyr0 to PMPlyr15
    // and PMPos0 to PMPos15 built here.
    for (int n = 0; n < kCaptions; ++n) {
        m_Middle->AddChild(Caption("PMPlyr" + std::to_string(n), "PMPLAYER", "PLAYER"));
        m_Middle->AddChild(Caption("PMPos" + std::to_string(n), "PMPOS", "POS"));
    }
    // Without these objects no "VideoEnds" ever arrives, which is why Show marks every clip
    // finished in that model.
    if (g_Model != 2) {
        AddChild(new CVideoObject("Team1vid", kFirstClip, false, true, false));
        AddChild(new CVideoObject("Team2vid", kSecondClip, false, true, false));
        AddChild(new CVideoObject("Endvid", kEndClip, false, true, false));
    }
}

CPrematchAnimScreen::~CPrematchAnimScreen() = default;

void CPrematchAnimScreen::Show()
{
    // Phase -1 makes the next Advance choose the entry phase from the seconds left instead of
    // starting from the first clip.
    m_Phase = -1;
    CScreen::Show();
    StopBackground();
    CMatchDayData& match = GetUserData()->MatchDay;
    bool inProgress = false, countdown = false;
    {
        CRecordLock hold(match);
        inProgress = match.InProgress != 0;
        countdown = match.Countdown != 0;
        // PrematchFlag is raised under the same lock that read InProgress, so the flag and the
        // switch agree.
        if (inProgress) match.PrematchFlag = 1;
    }
    if (inProgress) SwitchScreen("MatchDayScr", "", "");
    else if (!countdown) SwitchScreen("HeadToHeadScr", "", "");
    // Show goes on after a SwitchScreen call: the panels are still reset and GETNEXTMATCH is still
    // sent.
    m_Middle->HideAndRedraw();
    m_End->HideAndRedraw();
    m_Start->ShowAndRedraw();
    // The reply fills the next-match store that TakeNextMatch reads on every Update.
    SendToServer("GETNEXTMATCH");
    // Without movies the animation runs on the clock alone.
    const bool noMovies = g_Model == 2;
    m_FirstFinished = m_SecondFinished = m_ThirdFinished = noMovies;
}

void CPrematchAnimScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // The crowd loops until stopped, whichever way the screen is left.
    if (target == "ScreenChanging") StopBackground();
    if (target == "VideoEnds") {
        if (message == kFirstClip) m_FirstFinished = true;
        else if (message == kSecondClip) m_SecondFinished = true;
        else if (message == kEndClip) m_ThirdFinished = true;
    }
    // Every event, including the ones handled above, still reaches the base screen.
    CScreen::HandleEvent(target, message);
}

void CPrematchAnimScreen::BlankCaptions()
{
    for (int n = 0; n < kCaptions; ++n) {
        SendEvent("PMPlyr" + std::to_string(n), "ChangeText= ");
        SendEvent("PMPos" + std::to_string(n), "ChangeText= ");
    }
}
