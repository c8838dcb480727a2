// The pre-match animation's clock: the phase table, the background sound, the next-match
// details and the line-up captions.
#include "data/accessors.h"
#include "data/lookup.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/club/formations.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/match/prematch_anim_screen.h"
#include "screens/shared/next_match_alert.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

// GetTime is divided by 1000 to give whole seconds since g_MatchDelayStart. For example, a delay
// of 60 seconds started 12,500 units ago gives an elapsed time of 12 and a result of 48.
int CPrematchAnimScreen::SecondsLeft()
{
    const long long elapsed = (GetTime() - g_MatchDelayStart.load()) / 1000u;
    return ClampToInt(g_MatchDelaySeconds.load() - elapsed);
}

void CPrematchAnimScreen::StartBackground()
{
    // In the model without media no channel is opened, so m_BackgroundChannel stays -1.
    if (g_Model == 2) return;
    m_BackgroundChannel = PlaySoundFadeIn(LoadSound("sounds\\BG.wav", false), true, 0, 100, 0);
}

void CPrematchAnimScreen::StopBackground()
{
    // -1 marks no channel open, and resetting it afterwards makes a second stop do nothing.
    if (g_Model == 2 || m_BackgroundChannel == -1) return;
    StopChannel(m_BackgroundChannel);
    m_BackgroundChannel = -1;
}

// Phase 9 is the finished state: Update no longer calls Advance and returns before
// CScreen::Update.
void CPrematchAnimScreen::Leave()
{
    m_End->Hide();
    m_Start->Hide();
    m_Middle->Hide();
    StopBackground();
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        match.PrematchFlag = 0;
    }
    m_Phase = 9;
    SwitchScreen("MatchDayScr", "", "");
}

// The first block moves at most one step and the second block at most one more, both in the same
// call. When the phase is -1, the entry phase comes from the seconds left, and clips already past
// are marked finished. With 50 seconds left the entry is phase 1, with 40 it is 3, with 20 it is 5
// and with 10 it is 8.
void CPrematchAnimScreen::Advance(int left)
{
    if (m_Phase == -1) {
        BlankCaptions();
        StartBackground();
        m_Start->Hide();
        if (left > 45) {
            m_Phase = 1;
        } else if (left > 30) {
            m_Phase = 3;
            m_FirstFinished = true;
            m_Middle->Hide();
        } else if (left > 15) {
            m_Phase = 5;
            m_FirstFinished = m_SecondFinished = true;
            m_Middle->Hide();
        } else {
            m_Phase = 8;
            m_FirstFinished = m_SecondFinished = m_ThirdFinished = true;
            m_Middle->Hide();
            m_End->Hide();
        }
    }

    // Phase 1 starts the first clip, phase 2 shows the middle panel that Update fills with the own
    // line-up at phase 4, and phase 3 waits for the first clip to end.
    if (m_Phase == 1) {
        m_Phase = 2;
        m_Start->Hide();
        SendEvent("Team1vid", "START");
    } else if (m_Phase == 2) {
        m_Phase = 3;
        m_Middle->Show();
        m_Start->Hide();
    } else if (m_Phase == 3 && m_FirstFinished) {
        m_Phase = 4;
        m_Start->Hide();
    }

    // The second block can follow the first in one call, so phase 3 moves to 5 in a single frame
    // once the first clip has ended and 30 or fewer seconds remain.
    if (m_Phase == 4 && left <= 30) {
        m_Phase = 5;
        SendEvent("Team2vid", "START");
        BlankCaptions();
        m_Start->Hide();
    } else if (m_Phase == 5 && m_SecondFinished) {
        m_Phase = 6;
        m_Start->Hide();
    } else if (m_Phase == 6 && left < 15) {
        m_Phase = 7;
        m_End->Show();
        m_Start->Hide();
        m_Middle->Hide();
    } else if (m_Phase == 7 && left <= 15) {
        m_Phase = 8;
        SendEvent("Endvid", "START");
        BlankCaptions();
        m_Start->Hide();
        m_Middle->Hide();
    } else if (m_Phase == 8 && m_ThirdFinished) {
        Leave();
    }
}

// With no rows the store is left untouched and `opponent` keeps what the caller passed in.
// Otherwise the first row is copied under the lock and used afterwards without it.
void CPrematchAnimScreen::TakeNextMatch(std::string& opponent)
{
    CNextData& next = GetUserData()->Next;
    CNextRecord record;
    {
        CRecordLock hold(next);
        if (next.Rows.empty()) return;
        record = next.Rows.front();
    }
    g_TeamSubmitted = record.SUBMITTED;
    g_NextMatchAlertTime = NextMatchAlertTime(record.TIME, g_ServerTime);
    opponent = record.TEAM;
}

// An empty id selects the own club. A "0" in PLAYERS is skipped without using up a caption, so "12
// 0 34" fills captions 0 and 1 with players 12 and 34. Player 34's position then comes from
// formation place 1. Only the first 11 shown players take a formation position; later ones take
// the first word of their own POSITION.
void CPrematchAnimScreen::FillLineUp(const std::string& teamId)
{
    // Records are looked up, never waited for: a club or player not yet in the store leaves
    // its captions as they are until a later frame finds it.
    CTeamData* club = teamId.empty() ? GetMyTeam() : FindTeam(teamId);
    if (club == nullptr) return;
    std::string id, formation, players;
    {
        CRecordLock hold(*club);
        id = club->ID;
        formation = club->FORMATION;
        players = club->PLAYERS;
    }
    std::string name;
    GetTeamName(StringToInt(id), name);
    SendEvent("Team", "ChangeText=" + name);
    int n = 0;
    for (const std::string& player : SplitWords(players)) {
        if (player == "0") continue;
        if (n >= kCaptions) break;
        std::string first, second;
        GetPlayerName(StringToInt(player), first, second);
        SendEvent("PMPlyr" + std::to_string(n), "ChangeText=" + first + " " + second);
        std::string position;
        if (n < 11) {
            position = GetFormationPosition(formation, n);
        } else if (CPlayerData* record = FindPlayer(player)) {
            CRecordLock hold(*record);
            const std::vector<std::string> positions = SplitWords(record->POSITION);
            if (!positions.empty()) position = positions[0];
        }
        // An empty position is sent as a single blank, the same text BlankCaptions writes.
        SendEvent("PMPos" + std::to_string(n), "ChangeText=" + (position.empty() ? std::string(" ") : position));
        ++n;
    }
    Redraw();
}

// The match record is read again each frame, so the screen leaves as soon as the match starts or
// the countdown stops. Phase 4 shows the own line-up. Phase 6 shows the opponent's line-up only
// once TakeNextMatch has given a non-empty id other than "0". Both are refilled on every frame of
// their phase.
void CPrematchAnimScreen::Update()
{
    bool inProgress = false, countdown = false;
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        inProgress = match.InProgress != 0;
        countdown = match.Countdown != 0;
        if (inProgress) match.PrematchFlag = 1;
    }
    if (inProgress) {
        StopBackground();
        m_Phase = 9;
        SwitchScreen("MatchDayScr", "", "");
        return;
    }
    if (!countdown) {
        StopBackground();
        SwitchScreen("HeadToHeadScr", "", "");
        return;
    }
    if (m_Phase != 9) Advance(SecondsLeft());
    if (m_Phase == 9) return;

    std::string opponent;
    TakeNextMatch(opponent);
    if (m_Phase == 4) FillLineUp("");
    else if (m_Phase == 6 && !opponent.empty() && opponent != "0") FillLineUp(opponent);
    CScreen::Update();
}
