/*
 * Keeps the head-to-head screen in step with the user data. Each update first leaves for the live
 * match or the pre-match animation when the match-day record calls for it. Otherwise it takes the
 * first waiting next-match record. TakeNextMatch sets the two sides and the match type band. Fill
 * then asks the server for the previous meetings, both clubs and their managers, and writes the
 * rows, names, shirts, panels and kick-off. The member fields carry the sides from TakeNextMatch
 * to Fill, and m_NextMatchTaken marks a record that has been taken but not yet written out.
 */
#include "screens/match/head_to_head_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/settings.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_time.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/match/match_fill.h"
#include "screens/shared/next_match_alert.h"
#include "screens/shared/shirt_picture.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// One row of the competition table: the code a match carries, its display text, and its cup rounds
// as a comma-separated list in round order, empty for leagues and single matches.
struct MatchType {
    const char* code;
    const char* text;
    const char* rounds;
};

const MatchType kMatchTypes[] = {
    {"CL", "Champions League", "Preliminary Round,1st Group Stage,2nd Group Stage,Knock Out Stage"},
    {"EN", "FA Cup", "First Round,Second Round,Third Round,Fourth Round,Fifth Round,Quarter Final,Semi Final,Final"},
    {"LC", "League Cup", "First Round,Second Round,Third Round,Fourth Round,Quarter Final,Semi Final,Final"},
    {"EU", "UEFA Cup", "First Round,Second Round,Third Round,Fourth Round,Quarter Final,Semi Final,Final"},
    {"DP", "Premiership Match", ""},
    {"D1", "1st Division Match", ""},
    {"D2", "2nd Division Match", ""},
    {"D3", "3rd Division Match", ""},
    {"DC", "Conference Match", ""},
    {"CS", "Charity Shield", ""},
    {"FR", "Friendly", ""},
};

// The name GetTeamName fills in for the ID read as a number.
std::string TeamName(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// A black panel heading in mbRoman14 drawn over the slider-bar graphic; its counterpart for plain
// lines is Entry below, in mbRoman16 with style 2.
CGraphicText* Heading(const std::string& name, const std::string& text)
{
    auto* heading = new CGraphicText(name, text, GetFont("mbRoman14"), 400, 300, 2);
    heading->SetTextColour(CColour(0xFF000000u), false);
    heading->SetGraphic("Head2Head\\slider_bar");
    return heading;
}

CTextObject* Entry(const std::string& name, const std::string& text)
{
    auto* entry = new CTextObject(name, text, "mbRoman16", CColour(0u), CColour(0xFF000000u), 100, 100, 240, 30,
                                  false, "");
    entry->SetStyle(2, false, false, false);
    return entry;
}

// Both name parts; a known player carries his ID for the player pop-up.
CTextObject* PlayerEntry(const std::string& name, const std::string& playerId)
{
    std::string first, surname;
    // GetPlayerName returns 0 for a player it knows; for any other result the line still shows
    // whatever name parts were left, but gets no PLYR command.
    const bool known = GetPlayerName(StringToInt(playerId), first, surname) == 0;
    CTextObject* entry = Entry(name, first + " " + surname);
    if (known) entry->SetCommandId("PLYR=" + playerId);
    return entry;
}

} // namespace

// Example: ("EN", "6") finds "FA Cup" and splits its eight rounds, and index 5 gives "FA Cup
// Quarter Final"; ("DP", "") gives "Premiership Match"; an unknown code leaves the text empty.
std::string MatchTypeText(const std::string& division, const std::string& round)
{
    std::string text, rounds;
    for (const MatchType& type : kMatchTypes) {
        if (division == type.code) {
            text = type.text;
            rounds = type.rounds;
            break;
        }
    }
    // No round means a league or single match, which is returned without a trailing blank.
    if (round.empty()) return text;
    const std::vector<std::string> names = [&] {
        std::vector<std::string> list;
        size_t start = 0;
        // The loop ends only at the break after the last piece; an empty list yields no names, so
        // any round given with a league code ends in the blank alone.
        while (!rounds.empty()) {
            const size_t comma = rounds.find(',', start);
            list.push_back(rounds.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return list;
    }();
    // Rounds count from 1, so round "1" is index 0; a round past the list, such as "9" for the FA
    // Cup's eight, gives "FA Cup " with its trailing blank.
    const int index = ClampToInt(StringToInt(round) - 1LL);
    return text + " " + (index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string());
}

void CHeadToHeadScreen::Update()
{
    CMatchDayData& match = GetUserData()->MatchDay;
    bool started, pending;
    {
        CRecordLock hold(match);
        started = match.InProgress != 0;
        pending = match.Countdown != 0;
    }
    // A running match takes precedence over the countdown and over any waiting next-match record.
    if (started) {
        SwitchScreen("MatchDayScr", "", "");
        return;
    }
    if (pending) {
        // The elapsed clock value is divided by 1000 to compare with the delay in seconds: with a
        // 300 s delay and 250000 passed, 250 count and 50 are left, so the animation starts.
        const int32_t passed = static_cast<int32_t>(GetTime() - g_MatchDelayStart.load());
        const long long left = static_cast<long long>(g_MatchDelaySeconds.load()) - passed / 1000;
        // Model 2 never switches to the animation and stays here until the match is running.
        if (left < 60 && g_Model != 2) {
            SwitchScreen("PrematchAnimScr", "", "");
            return;
        }
    }

    CNextRecord next;
    // Only a record actually taken from Next triggers a refresh, so a frame without one writes
    // nothing here.
    if (TakeFirstRow(GetUserData()->Next, next)) {
        CFillWait fill; // the pass's bound; its own when updated outside a pass
        TakeNextMatch(next);
        // An empty TEAM in the record or an empty own-club ID leaves the screen as TakeNextMatch
        // cleared it.
        if (!m_HomeTeamId.empty() && !m_AwayTeamId.empty() && m_NextMatchTaken) Fill(next);
    }
    CScreenObject::Update();
}

void CHeadToHeadScreen::TakeNextMatch(const CNextRecord& next)
{
    // Set first, so that Fill, which clears it when done, runs for the record taken in this
    // update.
    m_NextMatchTaken = true;
    // Both panels are emptied here because FillPanel only appends.
    m_HomePanel->DeleteChildren();
    m_AwayPanel->DeleteChildren();
    g_TeamSubmitted = next.SUBMITTED;
    g_NextMatchAlertTime = NextMatchAlertTime(next.TIME, g_ServerTime);

    // Every record describes a match of its own, so none inherits the sides of the one before.
    m_HomeTeamId.clear();
    m_AwayTeamId = next.TEAM;
    // The layout height is captured once, at the first record and before any text has been wrapped
    // into it; it then stays the minimum band for every later record.
    if (m_MatchTypeBand == 0) m_MatchTypeBand = m_MatchType->GetHeight();
    const int bottomBefore = m_MatchType->GetY() + m_MatchType->GetHeight();
    // Redraw is held off while the text, the wrap and the height change, so the band is not drawn
    // at an intermediate height.
    DisableRedraw();
    SendEvent("Ex", "ChangeText=" + MatchTypeText(next.DIVISION, next.ROUND));
    m_MatchType->WrapText(0, "", 0);
    m_MatchType->SetHeight(std::max(m_MatchType->GetHeight(), m_MatchTypeBand));
    EnableRedraw();
    // Where the band was and where it is now, so a band that shrank leaves nothing behind.
    const int bottom = std::max(bottomBefore, m_MatchType->GetY() + m_MatchType->GetHeight());
    // A band reaching below its box needs the whole screen redrawn; otherwise redrawing the box
    // alone covers the old and the new text. Example: box bottom 200, band bottom 215 gives a full
    // redraw.
    if (bottom > m_MatchTypeBox->GetY() + m_MatchTypeBox->GetHeight()) Redraw();
    else m_MatchTypeBox->Redraw();

    CTeamData* club = GetMyTeam();
    {
        CRecordLock hold(*club);
        if (m_HomeTeamId.empty()) m_HomeTeamId = club->ID;
    }
    // Only the exact "AWAY" puts the own club away; any other venue, an empty one included, counts
    // as home.
    m_OwnClubAtHome = next.VENUE != "AWAY";
    // Until here home holds the own club and away holds the opponent; the swap keeps m_HomeTeamId
    // as the side that plays at home.
    if (!m_OwnClubAtHome) std::swap(m_HomeTeamId, m_AwayTeamId);
}

void CHeadToHeadScreen::Fill(const CNextRecord& next)
{
    std::string opponent;
    {
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        // The opponent is whichever side is not the own club, so the venue swap does not matter
        // here.
        opponent = club->ID == m_HomeTeamId ? m_AwayTeamId : m_HomeTeamId;
    }
    CPrevMeetingsData& meetings = GetUserData()->PrevMeetings;
    {
        CRecordLock hold(meetings);
        // Cleared before the request goes out, so an earlier reply is not taken as this one.
        meetings.Arrived = false;
    }
    // All three rows are blanked and pointed at the current sides first, so a meeting that never
    // arrives leaves an empty row rather than one from the previous record.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        for (const char* row : {"HTeam", "Score", "ATeam"}) SendEvent(row + n, "ChangeText= ");
        m_PrevHomeNames[i]->SetCommandId("TEAM=" + m_HomeTeamId);
        m_PrevAwayNames[i]->SetCommandId("TEAM=" + m_AwayTeamId);
    }
    // On this path the names, shirts and panels are not written, and the panels stay as empty as
    // TakeNextMatch left them.
    if (opponent == "0") {
        // No next match: said once, not again every frame.
        SendEvent("Dtime", "ChangeText=End of season");
        m_NextMatchTaken = false;
        return;
    }

    FillPreviousMeetings(opponent);

    const std::string homeName = TeamName(m_HomeTeamId), awayName = TeamName(m_AwayTeamId);
    SendEvent("HomeTeam", "ChangeText=" + homeName);
    m_HomeName->SetCommandId("TEAM=" + m_HomeTeamId);
    SendEvent("AwayTeam", "ChangeText=" + awayName);
    m_AwayName->SetCommandId("TEAM=" + m_AwayTeamId);

    std::string homeNationality, awayNationality;
    // Each call sends its own team and manager requests; the nationality is handed back for the
    // shirt picture.
    const std::string homeManager = ClubDetails(m_HomeTeamId, homeNationality);
    const std::string awayManager = ClubDetails(m_AwayTeamId, awayNationality);

    // Both clubs in their home shirts.
    SendEvent("HShirt", "ChangeGraphic=" + ShirtPictureName(homeNationality, homeName, "_Home"));
    m_HomeShirt->SetCommandId("TEAM=" + m_HomeTeamId);
    SendEvent("AHShirt", "ChangeGraphic=" + ShirtPictureName(awayNationality, awayName, "_home"));
    m_AwayShirt->SetCommandId("TEAM=" + m_AwayTeamId);

    FillPanel(m_HomePanel, true, m_HomeTeamId, homeManager);
    FillPanel(m_AwayPanel, false, m_AwayTeamId, awayManager);
    // Cleared after both panels are written, so each record is written once; TakeNextMatch sets it
    // again for the next record.
    m_NextMatchTaken = false;

    // TIME holds seconds as text for time_t; strtoll gives 0 for text it cannot read, and that
    // instant is then shown in local time.
    const std::tm kickOff = LocalTime(static_cast<time_t>(std::strtoll(next.TIME.c_str(), nullptr, 10)));
    SendEvent("Mtime", "ChangeText=" + FormatHourMinute(kickOff));
    SendEvent("Dtime", "ChangeText=" + FormatDayMonth(kickOff, true));
}

void CHeadToHeadScreen::FillPreviousMeetings(const std::string& opponent)
{
    SendToServer("GETPREVMEETINGS|TEAM=" + opponent);
    CPrevMeetingsData& meetings = GetUserData()->PrevMeetings;
    std::string matches;
    // Only the meetings with this opponent: a late reply about another club is not waited for,
    // and when none comes no meeting is shown.
    WaitForArrival("PREVMEETINGS", [&] {
        CRecordLock hold(meetings);
        if (!meetings.Arrived || meetings.Team != opponent) return false;
        matches = meetings.Matches;
        return true;
    });
    // After a timeout matches stays empty, so there are no IDs and the rows keep Fill's blanks; at
    // most three meetings are shown, however many IDs arrive.
    const std::vector<std::string> ids = SplitAtBlanks(matches);
    CMatchStatsData& stats = GetUserData()->MatchStats;
    for (size_t i = 0; i < ids.size() && i < 3; ++i) {
        {
            CRecordLock hold(stats);
            // Reset before each send, so the reply to the previous row is not read as this one;
            // the ID check below catches a reply that arrives late.
            stats.Arrived = false;
        }
        SendToServer("GETMATCHSTATS|ID=" + ids[i]);
        CMatchStatsRecord record;
        // Only the reply about the match asked for fills its row.
        const bool arrived = WaitForArrival("MATCHSTATS", [&] {
            CRecordLock hold(stats);
            if (!stats.Arrived || stats.Record.ID != ids[i]) return false;
            record = stats.Record;
            return true;
        });
        // A row whose stats never arrive is skipped and keeps the blanks and team commands Fill
        // gave it.
        if (!arrived) continue;
        const std::string n = std::to_string(i);
        SendEvent("HTeam" + n, "ChangeText=" + TeamName(record.Side1.TEAM));
        m_PrevHomeNames[i]->SetCommandId("TEAM=" + record.Side1.TEAM);
        // Shown as side 1 then side 2, for example "2-1", with side 1 in the home column.
        SendEvent("Score" + n, "ChangeText=" + record.Side1.SCORE + "-" + record.Side2.SCORE);
        SendEvent("ATeam" + n, "ChangeText=" + TeamName(record.Side2.TEAM));
        m_PrevAwayNames[i]->SetCommandId("TEAM=" + record.Side2.TEAM);
    }
}

// Asks for the club and its manager; the manager's name ("No Manager" when it has none).
std::string CHeadToHeadScreen::ClubDetails(const std::string& teamId, std::string& nationality)
{
    // The request goes out before the record is read; the fields are copied under the lock, and
    // the lock is dropped before any further request.
    SendToServer("GETTEAM|ID=" + teamId);
    std::string managerId;
    {
        CTeamData* club = TeamToShow(teamId);
        CRecordLock hold(*club);
        nationality = club->NATIONALITY;
        managerId = club->MANAGER;
    }
    if (managerId == "0") return "No Manager";
    // A club record that never came names no manager to ask for.
    if (managerId.empty()) return "Unknown";
    SendToServer("GETMANAGER|ID=" + managerId);
    // The name is read while the manager record is locked; an empty name gives "Unknown".
    CManagerData* manager = ManagerToShow(managerId);
    CRecordLock hold(*manager);
    return manager->NAME.empty() ? "Unknown" : manager->NAME;
}

void CHeadToHeadScreen::FillPanel(CListBox* panel, bool home, const std::string& teamId, const std::string& manager)
{
    // Headings carry L or R and entries carry nothing or 2, so the two panels' children get
    // distinct names: home injuries are Inj1, Inj2, and away injuries Inj21, Inj22.
    const std::string side = home ? "L" : "R", entry = home ? "" : "2";
    panel->AddChild(Heading("ManagerHeader" + side, "manager"));
    panel->AddChild(Entry("MANAGER", manager));
    panel->AddChild(Heading("InjHeader" + side, "current injuries"));

    std::string players;
    {
        CTeamData* club = TeamToShow(teamId);
        CRecordLock hold(*club);
        players = club->PLAYERS;
    }
    std::vector<std::string> injured, suspended;
    std::string toWatch = "0";
    int bestSkill = -1, counted = 0;
    // "0" IDs are skipped and not counted; every other ID is counted, whether its record came or
    // not, so only the first eleven listed can be picked.
    for (const std::string& id : SplitAtBlanks(players)) {
        if (id == "0") continue;
        CPlayerData* player = PlayerToShow(id);
        // A record that never came tells nothing about the player.
        if (player != PlaceholderPlayer()) {
            CRecordLock hold(*player);
            const int injuryDays = StringToInt(player->INJDAYS), suspension = StringToInt(player->SUSPMATCHES);
            const int skill = StringToInt(player->SKILL);
            if (injuryDays > 0) injured.push_back(id);
            if (suspension > 0) suspended.push_back(id);
            // Picks the highest skill among those first eleven who are neither injured nor
            // suspended; the strict > keeps the earlier of two equal skills, the -1 start lets a
            // skill of 0 win, and toWatch stays "0" when nobody qualifies.
            if (counted < 11 && skill > bestSkill && injuryDays == 0 && suspension == 0) {
                toWatch = id;
                bestSkill = skill;
            }
        }
        ++counted;
    }

    const auto addList = [&](const std::string& prefix, const std::vector<std::string>& ids) {
        // Lines are numbered from 1; an empty list gets a single line numbered 0 that reads
        // "None", for example Sus0 at home or Sus20 away.
        for (size_t n = 0; n < ids.size(); ++n) panel->AddChild(PlayerEntry(prefix + entry + std::to_string(n + 1), ids[n]));
        if (ids.empty()) panel->AddChild(Entry(prefix + entry + "0", "None"));
    };
    addList("Inj", injured);
    panel->AddChild(Heading("SusHeader" + side, "current suspensions"));
    addList("Sus", suspended);
    panel->AddChild(Heading("PtwHeader" + side, "player to watch"));
    panel->AddChild(PlayerEntry("PTW", toWatch));
    panel->Arrange(0, 0);
    panel->Arrange(100, 0);
    panel->Redraw();
}
