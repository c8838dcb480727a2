// One frame of the cups and fixtures screen: at most one row of each store list, kept in
// order in the match list; the list is rebuilt once the replies stop coming.
#include "screens/competition/cups_screen.h"

#include "data/offline_copies.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"
#include "screens/shared/number_text.h"
#include "ui/screen_manager.h"

namespace {

// Copies out and erases the front row, each look under the list's own lock.
template <class Record, class Row>
bool TakeFront(Record& record, Row& row)
{
    // Checks for a row under one lock, then copies and pops under a second lock. An empty list
    // returns false and leaves row unchanged.
    record.Lock();
    const bool waiting = !record.Rows.empty();
    record.Unlock();
    if (!waiting) return false;
    record.Lock();
    row = record.Rows.front();
    record.Rows.pop_front();
    record.Unlock();
    return true;
}

// 1000 x round, plus 99 for a replay or the leg or group number.
int RoundKey(const std::string& round)
{
    // Worked keys: "3" gives 3000, "3 2" gives 3002, and "4 R" gives 4099. A replay therefore
    // sorts after both legs of its round and before the next round. ClampToInt keeps a large round
    // number inside an int.
    CTokenizer words(round, " ");
    const std::string first = words.FirstToken();
    long long key = 1000LL * StringToInt(first);
    if (words.CountTokens() > 1) {
        words.Reset();
        words.FirstToken();
        const std::string second = words.NextToken();
        key += second == "R" ? 99 : StringToInt(second);
    }
    return ClampToInt(key);
}

} // namespace

bool CCupsScreen::InShownView(const std::string& division, const std::string& round, const std::string& time) const
{
    // Only the leading number of the round text counts, so "3 2" and "3 R" both make round 3.
    const int roundNumber = StringToInt(round);
    const bool thisRound = roundNumber == m_ShownTab + 1;
    if (m_LayoutName == "FriendlyScr") return division == "FR";
    if (m_LayoutName == "CharityScr") return division == "CS";
    // The knock-out tab (index 3) shows its own round 4 and also every later round, for example 5
    // and 6.
    if (m_LayoutName == "CupChampionScr") return division == "CL" && (thisRound || (m_ShownTab == 3 && roundNumber > 4));
    if (m_LayoutName == "CupEuroScr") return division == "EU" && thisRound;
    if (m_LayoutName == "CupLeagueScr") return division == "LC" && thisRound;
    if (m_LayoutName == "CupEnglishScr") return division == "EN" && thisRound;
    if (m_LayoutName == "FixtureScr") {
        static const char* const codes[] = {"DP", "D1", "D2", "D3", "DC"};
        const long long t = StringToInt(time);
        // m_ShownTab is checked against 5 before it indexes codes. The week window is half-open: a
        // match at exactly m_WeekStart + 604800 belongs to the next week.
        return m_ShownTab < 5 && division == codes[m_ShownTab] && t >= m_WeekStart && t < m_WeekStart + kWeekSeconds;
    }
    return false;
}

void CCupsScreen::InsertMatch(const CResultsRecord& match)
{
    // Finds the first entry with a larger key, or the same key and a later TIME (compared as
    // text). Equal entries therefore keep the order they arrived in.
    const int key = RoundKey(match.ROUND);
    size_t at = 0;
    for (; at < m_MatchList.size(); ++at) {
        const int other = m_RoundKeys[at];
        if (other > key || (other == key && m_MatchList[at].TIME > match.TIME)) break;
    }
    // m_RoundKeys is kept parallel to m_MatchList, index for index, so the key of each entry is
    // never worked out again.
    m_MatchList.insert(m_MatchList.begin() + static_cast<long>(at), match);
    m_RoundKeys.insert(m_RoundKeys.begin() + static_cast<long>(at), key);
}

bool CCupsScreen::TakeTableRow()
{
    CTablesRecord row;
    if (!TakeFront(GetUserData()->Tables, row)) return false;
    const int group = StringToInt(row.GROUP);
    const int pos = StringToInt(row.POS);
    // A row for another round, or outside 8 groups by 4 positions, is still taken from the store
    // but dropped.
    if (StringToInt(row.ROUND) == m_ShownTab + 1 && group >= 1 && group <= 8 && pos >= 1 && pos <= 4)
        m_Groups[group - 1][pos - 1] = {row.ID, row.PLAYED, row.WON, row.DRAW, row.LOST, row.FOR, row.AGAINST, row.POINTS};
    return true;
}

bool CCupsScreen::TakeFixtureRow()
{
    CFixturesRecord row;
    if (!TakeFront(GetUserData()->Fixtures, row)) return false;
    if (row.STATUS == "OK" && InShownView(row.DIVISION, row.ROUND, row.TIME)) {
        CResultsRecord match;
        match.ID = row.ID;
        match.DIVISION = row.DIVISION;
        match.ROUND = row.ROUND;
        match.TIME = row.TIME;
        match.TEAM1 = row.TEAM1;
        match.TEAM2 = row.TEAM2;
        // A fixture enters the match list as a results record with no score and the status "NOT
        // PLAYED".
        match.STATUS = "NOT PLAYED";
        InsertMatch(match);
    }
    return true;
}

bool CCupsScreen::TakeResultRow()
{
    // Results wait in the store until the TIME reply says which of them have been played.
    if (g_TimeReply == 0) return false;
    CResultsRecord row;
    if (!TakeFront(GetUserData()->Results, row)) return false;
    // Results timed after the TIME reply are taken from the store but not shown.
    if (StringToInt(row.TIME) <= g_TimeReply && InShownView(row.DIVISION, row.ROUND, row.TIME)) InsertMatch(row);
    return true;
}

void CCupsScreen::Update()
{
    CScreenObject::Update();
    // A re-request asked for during the previous frame is sent here, before any rows are taken.
    if (m_ReRequest) {
        RequestCupData(m_ShownTab);
        m_ReRequest = false;
    }

    // The || keeps the take on its left, so all three lists are polled every frame: up to three
    // rows per frame.
    bool took = TakeTableRow();
    took = TakeFixtureRow() || took;
    took = TakeResultRow() || took;
    if (took) m_RowsArrived = true;

    // The list is rebuilt once, on the first frame that brings no rows after frames that did.
    if (!took && m_RowsArrived) {
        m_RowsArrived = false;
        RebuildShownList();
    }

    // The wait pop-up events go out only when the state changes, not on every frame.
    if (took && !m_Waiting) SendEvent("OpenWait", "test");
    if (!took && m_Waiting) SendEvent("CloseWait", "test");
    m_Waiting = took;
}
