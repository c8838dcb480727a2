// The diary's events of the shown month: season starts and ends and cup rounds from the
// calendar records, the own club's fixtures and its played results from the month's replies.
#include "screens/competition/diary_screen.h"

#include "data/offline_copies.h"
#include "data/user_data.h"
#include "screens/shared/own_club.h"

#include <cstdlib>

namespace {

// A time text as seconds: leading digits as atoi reads them, 0 when there are none; beyond an
// int it stops at the int's ends, so that the sums below cannot overflow.
long long TimeValue(const std::string& text)
{
    return StringToInt(text);
}

// Takes the store's rows one at a time, each under the list's lock, until the list is empty
// (rows that arrive meanwhile included), and hands each to use.
template <class Row, class Use>
void DrainRows(CRowsData<Row>& store, size_t count, Use use)
{
    while (count != 0) {
        Row row;
        if (!TakeFirstRow(store, row)) break;
        use(row);
        CRecordLock hold(store);
        count = store.Rows.size();
    }
}

// A cup round is drawn once its code holds "D" and over once its time has passed.
std::string CupStatus(const std::string& code, const std::string& time)
{
    std::string status = "cup info";
    if (code.find('D') != std::string::npos) status = "cup drawn";
    if (TimeValue(time) <= g_TimeReply) status = "cup over";
    return status;
}

// The tag after a result's score: friendly, league, cup replay, play-off or cup.
const char* ResultTag(const CResultsRecord& row)
{
    if (row.ROUND.empty()) return row.DIVISION == "FR" ? "  (Fr)" : "  (lge)";
    if (row.ROUND.find('R') != std::string::npos) return "  (cup)R";
    if (row.ROUND.find("PO") != std::string::npos) return "  (dpo)";
    return "  (cup)";
}

} // namespace

bool CShowDiary::InWindow(const std::string& time, int days) const
{
    const long long t = TimeValue(time);
    const long long start = m_WindowStart;
    return t >= start && t <= start + static_cast<long long>(days) * kDaySeconds;
}

void CShowDiary::InsertByTime(const CFixturesRecord& event)
{
    auto at = m_Events.begin();
    while (at != m_Events.end() && !(at->TIME > event.TIME)) ++at;
    m_Events.insert(at, event);
}

void CShowDiary::AddCupEvents(const CTournamentRecord& cup, int days)
{
    CTokenizer codes(cup.ROUNDS, " ");
    CTokenizer names(cup.ROUND_NAMES, "$");
    CTokenizer firstLegs(cup.ROUND_TIMES, " ");
    CTokenizer secondLegs(cup.ROUND_TIMES2, " ");
    while (names.HasMoreTokens()) {
        CFixturesRecord event;
        const std::string name = names.NextToken();
        const std::string code = codes.NextToken();
        const bool twoLegs = code.find('2') != std::string::npos;
        event.TIME = firstLegs.NextToken();
        event.MSG = cup.NAME + " " + name + (twoLegs ? " 1st leg " : "");
        event.STATUS = CupStatus(code, event.TIME);
        if (InWindow(event.TIME, days)) InsertByTime(event);

        const std::string secondLeg = secondLegs.NextToken();
        if (!twoLegs) continue;
        event.TIME = secondLeg;
        event.MSG = cup.NAME + " " + name + " 2nd leg ";
        // Judged on its own time: a past first leg does not make a leg still to come over.
        event.STATUS = CupStatus(code, event.TIME);
        if (InWindow(event.TIME, days)) InsertByTime(event);
    }
}

void CShowDiary::BuildSeasonCalendar(int days)
{
    m_Events.clear();
    // Without all four cups (a reply missing) the calendar stays empty; replies still merge.
    if (m_Tournaments.size() != 4) return;

    int season = 1;
    do {
        m_SeasonEvent = CFixturesRecord {};
        m_SeasonEvent.ID = "Season " + std::to_string(season);
        m_SeasonEvent.DIVISION = "Pre";
        m_SeasonEvent.MSG = "Pre Season Begins";
        m_SeasonEvent.TIME = m_PreSeasonTokens.NextToken();
        if (InWindow(m_SeasonEvent.TIME, days)) m_Events.push_back(m_SeasonEvent);

        const std::string close = m_CloseSeasonTokens.NextToken();
        m_SeasonEvent = CFixturesRecord {};
        m_SeasonEvent.DIVISION = "End";
        m_SeasonEvent.ID = "Season " + std::to_string(season);
        ++season;
        m_SeasonEvent.MSG = "Season Ends";
        // A minute before the close, so that the end falls on the season's last day.
        m_SeasonEvent.TIME = std::to_string(TimeValue(close) - 60);
        if (InWindow(m_SeasonEvent.TIME, days)) m_Events.push_back(m_SeasonEvent);
    } while (m_PreSeasonTokens.HasMoreTokens());

    for (const CTournamentRecord& cup : m_Tournaments) AddCupEvents(cup, days);
}

bool CShowDiary::IsOwnMatch(const std::string& team1, const std::string& team2) const
{
    return IsOwnClub(team1, m_TeamId) || IsOwnClub(team2, m_TeamId);
}

void CShowDiary::MergeFixtures(size_t count, int days)
{
    DrainRows(GetUserData()->Fixtures, count, [&](const CFixturesRecord& row) {
        if (row.STATUS == "OK" && IsOwnMatch(row.TEAM1, row.TEAM2) && InWindow(row.TIME, days)) InsertByTime(row);
    });
}

void CShowDiary::MergeResults(size_t count, int days)
{
    DrainRows(GetUserData()->Results, count, [&](const CResultsRecord& row) {
        if (!IsOwnMatch(row.TEAM1, row.TEAM2) || !InWindow(row.TIME, days)) return;
        CFixturesRecord event;
        event.DIVISION = row.DIVISION;
        event.ROUND = row.ROUND;
        event.TIME = row.TIME;
        event.TEAM1 = row.TEAM1;
        event.TEAM2 = row.TEAM2;
        event.STATUS = "played";
        event.MSG = row.SCORE1 + " - " + row.SCORE2 + ResultTag(row);
        InsertByTime(event);
    });
}
