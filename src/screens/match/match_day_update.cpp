/*
 * Runs the match-day screen one frame at a time. Update takes at most one event per frame from the
 * shared match-day queue, and only when the ticker is idle and no movie is playing. ActOn then
 * turns that event into movies, commentary, score and balance changes, player states or the end of
 * a half; CatchUp redraws the board from an event without movies. The own club's PLAYERS and
 * PLAYER_STATUS lists are kept aligned entry for entry, and each change also copies the order into
 * g_MatchSquadOrder. m_EndPhase, set at half time or full time, switches screens only once the
 * referee movie has finished.
 */
#include "screens/match/match_day_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/match/substitute_screen.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

#include <cstdlib>
#include <vector>

namespace {

// State letters stand one per squad entry, each followed by one blank; an empty state keeps
// its place, so blanks are not merged here.
std::vector<std::string> SplitStates(const std::string& text)
{
    std::vector<std::string> states;
    size_t start = 0;
    // Example: "Y  R " gives "Y", "" and "R". The trailing blank adds no empty fourth entry,
    // because the loop stops when start reaches the end.
    while (start < text.size()) {
        const size_t blank = text.find(' ', start);
        if (blank == std::string::npos) {
            states.push_back(text.substr(start));
            break;
        }
        states.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return states;
}

std::string OwnClubId()
{
    CTeamData* club = GetMyTeam();
    // The club record stays locked only while its ID is copied.
    CRecordLock hold(*club);
    return club->ID;
}

std::string ClockText(int seconds)
{
    const int rest = seconds % 60;
    // Example: 125 seconds gives "2:05"; the seconds are zero-padded to two digits and the minutes
    // are not.
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

} // namespace

void CMatchDayScreen::StopAllChannels()
{
    for (int channel = 0; channel < GetChannelCount(); ++channel) StopChannel(channel);
}

void CMatchDayScreen::StartMovie(const std::string& name)
{
    // The backdrop goes up before the clip starts, so the commentary box is covered from the
    // clip's first frame.
    if (m_ClipBackdrop != nullptr && !m_ClipBackdrop->IsVisible()) m_ClipBackdrop->ShowAndRedraw();
    SendEvent(name, "START");
}

void CMatchDayScreen::HideClipBackdropAfterClips()
{
    if (m_ClipBackdrop == nullptr || !m_ClipBackdrop->IsVisible()) return;
    // A single clip that is still open keeps the backdrop up.
    for (const CVideoObject* clip : m_EventClips)
        if (clip->IsOpen()) return;
    m_ClipBackdrop->HideAndRedraw();
}

// Half time and full time wait for the referee; without movies there is nothing to wait for.
void CMatchDayScreen::StartRefereeMovie()
{
    if (g_Model == 2) {
        m_RefereeMovieFinished = true;
        return;
    }
    StartMovie("Ref0");
    m_RefereeMovieFinished = false;
    g_MatchMoviePlaying = true;
}

std::string CMatchDayScreen::MinuteLine(const CMatchEventRecord& event) const
{
    // The minute comes from the event time in seconds: "754" gives "12Minutes", on a line of its
    // own above the text.
    return "\n" + std::to_string(StringToInt(event.Time) / 60) + "Minutes\n" + event.Text;
}

void CMatchDayScreen::Update()
{
    const bool sound = g_Model != 2;
    const std::string ownClub = OwnClubId();
    // A request the server never answers must not lock the manager out of the pop-ups.
    if (m_RequestPending && GetTime() - m_RequestSentAt >= kRequestTimeoutMs) m_RequestPending = false;

    if (!m_TickerText.empty()) {
        TickerStep();
    } else {
        ChantChance(90);
        bool taken = false;
        // While a goal or referee movie runs the queue is left alone, so events wait until the
        // movie is done.
        if (!g_MatchMoviePlaying) {
            CMatchDayData& match = GetUserData()->MatchDay;
            CRecordLock hold(match);
            if (!match.Events.empty()) {
                m_Current = match.Events.front();
                match.Events.pop_front();
                taken = true;
            }
        }
        if (taken) {
            // ActOn and ApplyClock work on a copy of the event just taken, not on m_Current.
            const CMatchEventRecord event = m_Current;
            ActOn(event, ownClub);
            ApplyClock(event.Time);
            Redraw();
        }
    }

    // Full time waits for m_RefereeMovieFinished as well as phase 2. It then marks the match over
    // before leaving for the statistics that ActOn already asked for.
    if (m_EndPhase == 2 && m_RefereeMovieFinished) {
        CMatchDayData& match = GetUserData()->MatchDay;
        match.Lock();
        match.Countdown = 0;
        match.InProgress = 0;
        match.Unlock();
        if (sound) StopAllChannels();
        m_EndPhase = 0;
        SwitchScreen("MatchStatsScr", "", "");
    } else if (m_EndPhase == 1 && m_RefereeMovieFinished) {
        if (sound) StopAllChannels();
        m_EndPhase = 0;
        SwitchScreen("HalfTimeScr", "MATCHID", m_MatchId);
    }

    // This is retried every frame until both team records exist in the match-day data.
    if (!m_NamesShown) ShowNames();
    // The division caption is sent again on every frame that has no movie playing.
    if (!g_MatchMoviePlaying) {
        CMatchDayData& match = GetUserData()->MatchDay;
        match.Lock();
        const std::string division = match.Division;
        match.Unlock();
        SendEvent("Div", "ChangeText=" + GetUserData()->CompetitionName(division));
    }
    CScreenObject::Update();
}

void CMatchDayScreen::ShowNames()
{
    CMatchDayData& match = GetUserData()->MatchDay;
    match.Lock();
    // Only the two pointers are copied under the match lock; each team record is then locked on
    // its own while its name and ID are read.
    CTeamData* sides[2] = {match.Team1Data, match.Team2Data};
    match.Unlock();
    const char* full[2] = {"HomeTm", "AwayTm"};
    CTextObject* shortName[2] = {m_HomeShort, m_AwayShort};
    for (int side = 0; side < 2; ++side) {
        if (sides[side] == nullptr) continue;
        sides[side]->Lock();
        const std::string name = sides[side]->NAME, id = sides[side]->ID;
        sides[side]->Unlock();
        std::string shortText;
        GetShortTeamName(StringToInt(id), shortText);
        SendEvent(full[side], "ChangeText=" + name);
        SendEvent(shortName[side]->GetName(), "ChangeText=" + shortText);
        shortName[side]->SetCommandId("TEAM=" + id);
    }
    // Stays false if either side is missing, so Update calls this again next frame.
    m_NamesShown = sides[0] != nullptr && sides[1] != nullptr;
}

void CMatchDayScreen::ApplyClock(const std::string& time)
{
    const int t = StringToInt(time);
    if (t == -1 || t == m_LastClock) return;
    SendEvent("MatchTime", "ChangeText=" + ClockText(t));
    m_LastClock = t;
}

void CMatchDayScreen::UpdateBalance(const std::string& balance)
{
    std::vector<std::string> parts = SplitWords(balance);
    // Pads with empty parts or drops extras, so "40 35" shows as "40%", "35%" and a bare "%".
    parts.resize(3);
    SendEvent("Balance", "ChangeText=" + parts[0] + "%\n\n\n" + parts[1] + "%\n\n\n" + parts[2] + "%");
}

void CMatchDayScreen::ShowScore(const CMatchEventRecord& event, bool catchUp)
{
    SendEvent("HmeScr", "ChangeGraphic=" + ScoreDigitPicture(event.Score1));
    SendEvent("AwyScr", "ChangeGraphic=" + ScoreDigitPicture(event.Score2));
    const bool ownGoal = event.ScoreType == "O";
    std::string line = event.Scorer;
    if (ownGoal) line += " (OG)";
    else if (event.ScoreType == "P") line += catchUp ? " (PEN)" : " (Pen)";
    // An own goal goes in the other side's scorer box: HomeSide 1 with type "O" shows under
    // ScorerA.
    const bool home = (event.HomeSide != 0) != ownGoal;
    SendEvent(home ? "ScorerH" : "ScorerA", "ChangeText=" + line);
    UpdateBalance(event.Balance);
}

void CMatchDayScreen::CatchUp(const CMatchEventRecord& event)
{
    // Catch-up only repaints the board: no movies, no ticker lines, and no player states.
    switch (event.Type) {
    case kMatchAnnounced: {
        m_EndPhase = 0;
        CMatchDayData& match = GetUserData()->MatchDay;
        match.Lock();
        m_MatchId = match.MatchID;
        match.Unlock();
        // Recording the board's match here lets a return to the same match keep the lines already
        // on the board.
        m_BoardMatchId = m_MatchId;
        SendEvent("HmeScr", "ChangeGraphic=generic\\zero");
        SendEvent("AwyScr", "ChangeGraphic=generic\\zero");
        SendEvent("MatchTime", "ChangeText=0:00");
        break;
    }
    case kMatchGoal: ShowScore(event, true); break;
    case kMatchCommentary:
    case kMatchPossession:
    case kMatchInjury:
    case kMatchStateChange:
    case kMatchBooking: UpdateBalance(event.Balance); break;
    case kMatchKickOff:
        m_EndPhase = 0;
        SendEvent("HmeScr", "ChangeGraphic=generic\\zero");
        SendEvent("AwyScr", "ChangeGraphic=generic\\zero");
        break;
    default: break;
    }
}

void CMatchDayScreen::ActOn(const CMatchEventRecord& event, const std::string& ownClub)
{
    const bool sound = g_Model != 2;
    switch (event.Type) {
    case kMatchCommentary:
        AddEventLine(event.Text);
        UpdateBalance(event.Balance);
        break;
    case kMatchAnnounced:
    case kMatchKickOff:
        CatchUp(event);
        break;
    case kMatchGoal:
        // A goal movie plays only with sound on, a named scorer and a real time. One of Goal1 to
        // Goal8 is picked at random, and the flag holds the queue until it ends.
        if (sound && !event.Scorer.empty() && event.Time != "-1") {
            StartMovie("Goal" + std::to_string((rand() & 7) + 1));
            g_MatchMoviePlaying = true;
        }
        ShowScore(event, false);
        break;
    case kMatchPossession: UpdateBalance(event.Balance); break;
    case kMatchInjury:
        StartMovie("Ref4");
        if (!event.Text.empty()) AddEventLine(MinuteLine(event));
        // Only an own player's injury marks the squad "I", sets the player's injury days, and
        // opens the substitutes pop-up with the current formation and style.
        if (event.InjuryTeam == ownClub) {
            SetPlayerStatus(event.Player, "I", event.InjuryTeam);
            CPlayerData* player = WaitForPlayer(event.Player);
            // The wait is bounded; its placeholder is nobody's record.
            if (player != nullptr && player != PlaceholderPlayer()) {
                CRecordLock hold(*player);
                player->INJDAYS = "1";
            }
            m_Substitutes->ShowAndRedraw();
            m_Substitutes->Setup(m_FormationCode, m_StyleCode);
        }
        UpdateBalance(event.Balance);
        break;
    case kMatchFinalWhistle: {
        StartRefereeMovie();
        CMatchStatsData& stats = GetUserData()->MatchStats;
        stats.Lock();
        // Arrived is cleared before the request goes out, so the statistics screen waits for the
        // reply to this request rather than an older record.
        stats.Arrived = false;
        stats.Unlock();
        SendToServer("GETMATCHSTATS|ID=" + m_MatchId);
        m_EndPhase = 2;
        break;
    }
    case kMatchSubstitution: {
        // An answer for no club, or for the own club, releases the pending request so the pop-ups
        // can open again.
        if (event.Team.empty()) m_RequestPending = false;
        if (event.Team == ownClub) {
            m_RequestPending = false;
            m_Substitutes->HideAndRedraw();
        }
        const std::vector<std::string> in = SplitWords(event.Add), out = SplitWords(event.Remove);
        std::string lastIn, lastOut;
        // Each incoming player is paired by position with an outgoing one; a missing outgoing
        // entry is passed as empty. Each pair plays a Ref1 movie.
        for (size_t k = 0; k < in.size(); ++k) {
            lastIn = in[k];
            lastOut = k < out.size() ? out[k] : std::string();
            ApplySubstitution(lastIn, lastOut, event.Team);
            StartMovie("Ref1");
        }
        if (!event.Text.empty()) {
            AddEventLine(MinuteLine(event));
        } else if (!in.empty()) {
            std::string first, nameIn, nameOut;
            GetPlayerName(StringToInt(lastIn), first, nameIn);
            GetPlayerName(StringToInt(lastOut), first, nameOut);
            if (!nameIn.empty() && !nameOut.empty()) {
                CMatchEventRecord named = event;
                named.Text = nameIn + " on for " + nameOut;
                AddEventLine(MinuteLine(named));
            }
        }
        break;
    }
    case kMatchTactics:
        if (event.Team == ownClub) {
            CTeamData* club = GetMyTeam();
            club->Lock();
            // The club's squad takes the server's new order before the states are remapped from
            // the order held before it.
            club->PLAYERS = event.Players;
            club->Unlock();
            ApplyTactics(g_MatchSquadOrder);
            m_RequestPending = false;
        }
        break;
    case kMatchStateChange:
        if (!event.Text.empty()) AddEventLine(MinuteLine(event));
        UpdateBalance(event.Balance);
        // Half time sets phase 1 after the referee movie starts, so Update moves to the half-time
        // screen once that movie finishes.
        if (event.State == "HALFTIME") {
            StartRefereeMovie();
            m_EndPhase = 1;
        }
        break;
    case kMatchBooking:
    case kMatchSendingOff: {
        const bool red = event.Type == kMatchSendingOff;
        StartMovie(red ? "Ref3" : "Ref2");
        if (!event.Text.empty()) AddEventLine(MinuteLine(event));
        if (event.Team == ownClub) SetPlayerStatus(event.Player, red ? "R" : "Y", event.Team);
        UpdateBalance(event.Balance);
        break;
    }
    default: break;
    }
}

void CMatchDayScreen::SetPlayerStatus(const std::string& player, const std::string& letter,
                                      const std::string& club)
{
    CTeamData* own = GetMyTeam();
    CRecordLock hold(*own);
    if (club != own->ID) return;
    const std::vector<std::string> ids = SplitWords(own->PLAYERS), states = SplitStates(own->PLAYER_STATUS);
    std::string status;
    for (size_t k = 0; k < ids.size(); ++k)
        status += (ids[k] == player ? letter : (k < states.size() ? states[k] : std::string())) + " ";
    own->PLAYER_STATUS = status;
    g_MatchSquadOrder = own->PLAYERS;
}

void CMatchDayScreen::ApplySubstitution(const std::string& in, const std::string& out, const std::string& club)
{
    CTeamData* own = GetMyTeam();
    CRecordLock hold(*own);
    if (club != own->ID) return;
    const std::vector<std::string> ids = SplitWords(own->PLAYERS), states = SplitStates(own->PLAYER_STATUS);
    std::string players, status;
    for (size_t k = 0; k < ids.size(); ++k) {
        const std::string state = k < states.size() ? states[k] : std::string();
        // The two players trade places: the slot of the player going off takes the one coming on,
        // marked "P", and the incoming player's old slot takes the one going off, marked "T".
        // Example: "5 7 9" with 9 on for 7 becomes "5 9 7 ".
        if (ids[k] == out) {
            players += in + " ";
            status += "P ";
        } else if (ids[k] == in) {
            players += out + " ";
            status += "T ";
        } else {
            players += ids[k] + " ";
            status += state + " ";
        }
    }
    own->PLAYERS = players;
    own->PLAYER_STATUS = status;
    g_MatchSquadOrder = players;
}

void CMatchDayScreen::ApplyTactics(const std::string& previousOrder)
{
    CTeamData* own = GetMyTeam();
    CRecordLock hold(*own);
    const std::vector<std::string> ids = SplitWords(own->PLAYERS), before = SplitWords(previousOrder),
                                   states = SplitStates(own->PLAYER_STATUS);
    std::string status;
    // Each player's state follows them from their index in the previous order: "5 7 9" with "P Y
    // T", reordered to "9 5 7", gives "T P Y ". A player not found in the previous order adds no
    // entry.
    for (const std::string& id : ids) {
        for (size_t k = 0; k < before.size(); ++k) {
            if (before[k] != id) continue;
            status += (k < states.size() ? states[k] : std::string()) + " ";
            break;
        }
    }
    own->PLAYER_STATUS = status;
    g_MatchSquadOrder = own->PLAYERS;
}
