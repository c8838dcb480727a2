/*
 * Turns the server's live-match lines into CMatchEventRecord entries, queued on the shared
 * MatchDay data for a match screen to replay. CMatchInitCommand resets the match fields and asks
 * the server for both clubs. It then either starts a countdown from DELAY or marks the match in
 * progress at once. Commentary, possession and state lines are dropped unless MatchDayScr or
 * HalfTimeScr is current, while goals, cards, injuries, substitutions and tactics are queued in
 * any case. Every change to MatchDay happens under its lock. CMatchStopCommand either queues the
 * final whistle or empties the queue, then asks for the own manager again.
 */
#include "commands/match_commands.h"

#include "data/lookup.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/tokenizer.h"

// Written only by an init line with a nonzero DELAY, outside the MatchDay lock: g_MatchDelayStart
// holds GetTime() at that moment. Both keep their last values when DELAY is 0.
std::atomic<int> g_MatchDelaySeconds{0};
std::atomic<uint32_t> g_MatchDelayStart{0};

namespace {

// Commentary, possession, state changes and the final whistle are only worth queueing while
// a screen is there to replay them.
bool MatchScreenIsCurrent()
{
    const std::string screen = GetCurrentScreenName();
    return screen == "MatchDayScr" || screen == "HalfTimeScr";
}

// The one-record path: CRecordLock holds the MatchDay lock until return. Handlers that also change
// other MatchDay fields push_back inside their own lock instead.
void Queue(const CMatchEventRecord& record)
{
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    CRecordLock hold(matchDay);
    matchDay.Events.push_back(record);
}

// The match minute of a time in seconds (truncated toward zero).
int Minute(const std::string& time)
{
    // For example, TIME "125" gives 2 and "59" gives 0.
    return StringToInt(time) / 60;
}

// A line feed, the minute and "Minutes", a line feed, then the message.
std::string Commentary(const std::string& time, const std::string& message)
{
    // Appended in place: "\n" + a temporary trips a false -Wrestrict in GCC 12 at -O3.
    std::string text = "\n";
    // No space goes between the number and "Minutes": TIME "125" with MSG "Goal" gives
    // "\n2Minutes\nGoal".
    text += IntToString(Minute(time));
    text += "Minutes\n";
    text += message;
    return text;
}

// Only Type is set; every other field keeps the record's default until the caller fills it in.
CMatchEventRecord Event(int type)
{
    CMatchEventRecord record;
    record.Type = type;
    return record;
}

} // namespace

void CMatchInitCommand::execute()
{
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    const std::string team1 = getField("TEAM1");
    const std::string team2 = getField("TEAM2");

    // Team1Data and Team2Data are nulled so the last match's clubs are not kept. The TEAM handler
    // sets them again when its ID equals Team1 or Team2.
    matchDay.Lock();
    matchDay.InProgress = 0;
    matchDay.MatchID = getField("ID");
    matchDay.Division = getField("DIVISION");
    matchDay.Team1 = team1;
    matchDay.Team2 = team2;
    matchDay.Team1Data = nullptr;
    matchDay.Team2Data = nullptr;
    matchDay.Stadium = getField("STADIUM");
    matchDay.Attendance = getField("ATTENDANCE");
    matchDay.RefereeName = getField("REFEREE_NAME");
    matchDay.Round = getField("ROUND");
    matchDay.SubsAllowed = getField("SUBSALLOWED");
    matchDay.Unlock();

    // The TEAM replies fill Team1Data and Team2Data.
    SendToServer("GETTEAM|ID=" + team1);
    SendToServer("GETTEAM|ID=" + team2);

    // DELAY "30" starts a 30-second countdown: the globals get the start time and seconds,
    // Countdown becomes 1, and InProgress stays 0. DELAY "0" sets InProgress at once instead.
    const int delay = StringToInt(getField("DELAY"));
    if (delay != 0) {
        g_MatchDelayStart = GetTime();
        g_MatchDelaySeconds = delay;
        CRecordLock hold(matchDay);
        matchDay.Countdown = 1;
        matchDay.DelaySeconds = delay;
    } else {
        CRecordLock hold(matchDay);
        matchDay.Countdown = 0;
        matchDay.InProgress = 1;
    }

    // Time "-1" marks an event without a match clock, as the tactics handler and an off-screen
    // goal also use.
    CMatchEventRecord record = Event(kMatchAnnounced);
    record.Time = "-1";
    Queue(record);
}

void CMatchStartCommand::execute()
{
    CMatchEventRecord record = Event(kMatchKickOff);
    record.Time = getField("TIME");
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    // InProgress and the kick-off event change under one lock, so no reader sees the kick-off
    // queued while InProgress is still 0.
    CRecordLock hold(matchDay);
    matchDay.InProgress = 1;
    matchDay.Events.push_back(record);
}

void CMatchEventCommand::execute()
{
    const std::string message = getField("MSG");
    const std::string time = getField("TIME");
    // An empty MSG queues nothing, even while a match screen is current.
    if (!MatchScreenIsCurrent() || message.empty()) return;
    CMatchEventRecord record = Event(kMatchCommentary);
    record.Time = time;
    record.Text = Commentary(time, message);
    record.Balance = getField("BALANCE");
    Queue(record);
}

void CMatchScoreCommand::execute()
{
    const bool shown = MatchScreenIsCurrent();
    const std::string score1 = getField("SCORE1");
    const std::string score2 = getField("SCORE2");
    const std::string playerId = getField("PLAYER");
    const std::string team = getField("TEAM");
    const std::string time = getField("TIME");

    CMatchEventRecord record;
    record.Time = time;
    record.Balance = getField("BALANCE");
    record.ScoreType = getField("TYPE");
    const std::string message = getField("MSG");

    // On a match screen, a non-empty MSG is queued first as a commentary record. The goal is still
    // queued when no screen is current or MSG is empty.
    if (shown) {
        if (!message.empty()) {
            record.Type = kMatchCommentary;
            record.Text = Commentary(time, message);
            Queue(record);
        }
    } else {
        record.Time = "-1";  // no screen to show the clock from it
    }

    // The same record, with the commentary's text, becomes the goal.
    record.Type = kMatchGoal;
    record.NewGoal = 1;

    std::string scorer;
    // Scorer stays empty when PLAYER is not in PlayerList. Otherwise it is the surname plus the
    // minute: surname S at TIME "1830" gives "S(30Mins)".
    if (CPlayerData* player = GetUserData()->PlayerList.Find(playerId)) {
        std::string firstName, surname;
        player->Lock();
        GetPlayerName(StringToInt(player->ID), firstName, surname);
        player->Unlock();
        scorer = surname + "(" + IntToString(Minute(time)) + "Mins" + ")";
    }
    record.Score1 = StringToInt(score1);
    record.Score2 = StringToInt(score2);
    record.Scorer = scorer;
    record.Team = team;

    CMatchDayData& matchDay = GetUserData()->MatchDay;
    CRecordLock hold(matchDay);
    // HomeSide is 1 only when TEAM equals Team1, and it is compared under the lock that guards
    // Team1.
    record.HomeSide = team == matchDay.Team1 ? 1 : 0;
    matchDay.Events.push_back(record);
}

void CMatchBalanceCommand::execute()
{
    const std::string balance = getField("BALANCE");
    const std::string time = getField("TIME");
    if (!MatchScreenIsCurrent()) return;
    CMatchEventRecord record = Event(kMatchPossession);
    record.Time = time;
    record.Balance = balance;
    Queue(record);
}

void CMatchStateCommand::execute()
{
    if (!MatchScreenIsCurrent()) return;
    CMatchEventRecord record = Event(kMatchStateChange);
    record.Time = getField("TIME");
    record.Text = getField("MESSAGE");
    record.State = getField("STATE");
    record.Balance = getField("BALANCE");
    Queue(record);
}

void CMatchSentOffCommand::execute()
{
    // Only TYPE exactly "R" makes a sending-off; any other value, empty included, makes a booking.
    CMatchEventRecord record = Event(getField("TYPE") == "R" ? kMatchSendingOff : kMatchBooking);
    record.Time = getField("TIME");
    record.Text = getField("MSG");
    record.Team = getField("TEAM");
    record.Player = getField("PLAYER");
    record.Delay = getField("DELAY");
    record.Balance = getField("BALANCE");
    Queue(record);
}

void CMatchInjuryCommand::execute()
{
    CMatchEventRecord record = Event(kMatchInjury);
    record.Time = getField("TIME");
    // The TEAM field is stored twice, as InjuryTeam and as Team.
    record.InjuryTeam = getField("TEAM");
    record.Text = getField("MSG");
    record.Team = getField("TEAM");
    record.Player = getField("PLAYER");
    record.Balance = getField("BALANCE");
    Queue(record);
}

void CMatchSubstituteCommand::execute()
{
    CMatchEventRecord record = Event(kMatchSubstitution);
    record.Team = getField("TEAM");
    record.Add = getField("ADD");
    record.Remove = getField("REMOVE");
    record.Time = getField("TIME");
    record.Text = getField("MSG");
    Queue(record);
}

void CMatchTacticsCommand::execute()
{
    CMatchEventRecord record = Event(kMatchTactics);
    record.Team = getField("TEAM");
    record.Formation = getField("FORMATION");
    record.Style = getField("STYLE");
    record.Players = getField("PLAYERS");
    record.Time = "-1";
    Queue(record);
}

void CMatchStopCommand::execute()
{
    const bool shown = MatchScreenIsCurrent();
    CMatchEventRecord record = Event(kMatchFinalWhistle);
    record.Time = getField("TIME");

    CUserData* store = GetUserData();
    store->MatchDay.Lock();
    // This uses the screen state taken before the lock.
    if (shown) {
        store->MatchDay.InProgress = 0;
        store->MatchDay.Events.push_back(record);
    } else {
        // Nobody replays the match: what is left of it goes.
        store->MatchDay.Events.clear();
        store->MatchDay.Countdown = 0;
        store->MatchDay.InProgress = 0;
    }
    store->MatchDay.Unlock();

    // ManagerID is copied under the General lock and sent after releasing it, so no lock is held
    // across SendToServer.
    store->General.Lock();
    const std::string managerId = store->General.ManagerID;
    store->General.Unlock();
    SendToServer("GETMANAGER|ID=" + managerId);
}
