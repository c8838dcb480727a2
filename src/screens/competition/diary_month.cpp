// The diary's month page: the next-match line, the rows of the month's days and events, and
// the calendar grid. The page is rebuilt whole, only when something new has arrived.
#include "screens/competition/diary_screen.h"

#include "data/lookup.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "platform/font.h"
#include "screens/competition/local_time.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "screens/shared/date_text.h"
#include "screens/shared/next_match_alert.h"
#include "screens/shared/number_text.h"
#include "screens/shared/row_cell.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kBlack = 0xFF000000u;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr unsigned kNavy = 0xFF000080u;
constexpr unsigned kMaroon = 0xFF800000u;
constexpr unsigned kGreen = 0xFF008000u;
constexpr unsigned kGrey = 0xFF808080u;
constexpr unsigned kRed = 0xFFFF0000u;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The colour of an event's opponent and competition cells: the last listed text that the
// competition text holds decides.
unsigned CompetitionColour(const std::string& competition)
{
    // Later rules override earlier ones. "Lge Cup R" matches "Cup" and turns green. "3 - 1  (cup)"
    // ends grey because of "(cup)". "Play Off" and "Friendly" match nothing and stay navy.
    static const struct {
        const char* text;
        unsigned colour;
    } kRules[] = {{"Pre", kMaroon},  {"End", kMaroon},   {"Cup", kGreen},       {"Chpns", kGreen},
                  {"UEFA", kGreen},  {"League", kBlack}, {"(cup)", kGrey},      {"(dpo)", kGrey},
                  {"(lge)", kGrey},  {"cup over", kGrey}, {"cup drawn", kGreen}};
    unsigned colour = kNavy;
    for (const auto& rule : kRules)
        if (Contains(competition, rule.text)) colour = rule.colour;
    return colour;
}

// Cup ties are played at the time the draw sets, so the diary shows none for them.
bool HidesTime(const std::string& competition)
{
    for (const char* part : {"Cup", "Chpns", "UEFA", "(cup)", "(dpo)"})
        if (Contains(competition, part)) return true;
    return false;
}

// "League", "FA Cup R", ...: what the competition cell of an event other than a cup round says.
std::string CompetitionText(const CFixturesRecord& event)
{
    const std::string& d = event.DIVISION;
    // A round text holding "R" marks a replay, as in "4 R".
    const bool replay = Contains(event.ROUND, "R");
    // A played event already holds its score and tag in MSG, for example "2 - 1  (lge)".
    if (event.STATUS == "played") return event.MSG;
    if (d == "DP" || d == "D1" || d == "D2" || d == "D3" || d == "DC") return event.ROUND == "PO" ? "Play Off" : "League";
    if (d == "CS") return "Chrty Shield";
    if (d == "EU") return replay ? "UEFA Cup R" : "UEFA Cup";
    if (d == "CL") return replay ? "Chpns Lge R" : "Chpns Lge";
    if (d == "EN") return replay ? "FA Cup R" : "FA Cup";
    if (d == "LC") return replay ? "Lge Cup R" : "Lge Cup";
    if (d == "Pre") return "Pre Season";
    if (d == "End") return "Season End";
    return "Friendly";
}

std::string TeamName(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// The local broken-down time of an event, false when its TIME is no whole number of seconds
// or has no local date.
bool EventTime(const CFixturesRecord& event, std::tm& tm)
{
    const char* text = event.TIME.c_str();
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(text, &end, 10);
    // Rejects text with no digits, text with trailing characters such as "12x", and values out of
    // range.
    if (end == text || *end != '\0' || errno == ERANGE) return false;
    const time_t t = static_cast<time_t>(seconds);
    return localtime_r(&t, &tm) != nullptr;
}

int EventDay(const CFixturesRecord& event)
{
    std::tm tm {};
    // tm_mday is never 0, so 0 safely marks an event that has no day.
    return EventTime(event, tm) ? tm.tm_mday : 0;
}

CGraphicText* Cell(const std::string& name, const std::string& text, CFont* font, int justify,
                   const char* picture, unsigned colour)
{
    auto* cell = new CRowCell<CGraphicText>(name, text, font, 100, 100, justify);
    cell->TakeGraphic(picture);
    cell->SetTextColour(CColour(colour), false);
    return cell;
}

CTextObject* GridCell(const std::string& name, const std::string& text, int height, unsigned colour)
{
    auto* cell = new CTextObject(name, text, "mbRoman14", CColour(0x00000000u), CColour(colour), 100, 100, 39, height,
                                 false, "");
    cell->SetStyle(2, false, false, false);
    return cell;
}

} // namespace

void CShowDiary::RenderDiaryMonth()
{
    // When offline, the copy is read and drawn only when m_ReadCache is 1. Clearing the flag
    // afterwards makes the following frames do nothing.
    if (g_OfflineMode) {
        if (m_ReadCache != 1) return;
        ReadDiaryCache();
        m_ReadCache = 0;
        m_WindowStart = MonthStart(m_ShownMonth, m_ShownYear);
        DrawMonth();
        return;
    }

    // The tokenizers are reset on every call, so BuildSeasonCalendar always starts from the first
    // season.
    m_PreSeasonTokens = CTokenizer(m_GameInfo.PRE_SEASON_TIMES, " ");
    m_CloseSeasonTokens = CTokenizer(m_GameInfo.CLOSE_SEASON_TIMES, " ");
    TakeNextMatch();

    // Counted before the rows are: the rows of a reply counted are in the store by then.
    UpdateMonthReplied();
    // The counts are read under each list's lock. DrainRows then takes rows until the list is
    // empty.
    CUserData* store = GetUserData();
    store->Fixtures.Lock();
    const size_t fixtures = store->Fixtures.Rows.size();
    store->Fixtures.Unlock();
    store->Results.Lock();
    const size_t results = store->Results.Rows.size();
    store->Results.Unlock();
    // With no new rows and no calendar rebuild, the page is left as drawn and m_Busy is cleared.
    if (fixtures == 0 && results == 0 && m_RebuildCalendar == 0) {
        m_Busy = false;
        return;
    }
    m_Busy = true;

    m_WindowStart = MonthStart(m_ShownMonth, m_ShownYear);
    const int days = MonthDays(m_ShownMonth, m_ShownYear);
    // BuildSeasonCalendar clears m_Events, so it must run before the merges or it would wipe the
    // merged fixtures and results.
    if (m_RebuildCalendar != 0) BuildSeasonCalendar(days);
    if (fixtures != 0) MergeFixtures(fixtures, days);
    if (results != 0) MergeResults(results, days);
    DrawMonth();
    // The rebuild flag is cleared only after the page has been drawn.
    m_RebuildCalendar = 0;
}

void CShowDiary::TakeNextMatch()
{
    CNextRecord next;
    if (!TakeFirstRow(GetUserData()->Next, next)) return;
    g_TeamSubmitted = next.SUBMITTED;
    // Three hours before the match; a match without a time reminds well after now.
    g_NextMatchAlertTime = NextMatchAlertTime(next.TIME, g_ServerTime);
    // The match text is set even when TEAM is empty. Only the link is set conditionally.
    SendEvent("TodayMatchVal", "ChangeText=" + TeamName(next.TEAM));
    if (!next.TEAM.empty()) m_NextMatchText->SetCommandId("TEAM=" + next.TEAM);
}

void CShowDiary::DrawMonth()
{
    // The page is rebuilt whole: the old rows and grid cells are deleted first.
    m_EventListBox->DeleteChildren();
    m_DayGridBox->DeleteChildren();
    CFont* font = GetFont("mbRoman14");

    const int days = MonthDays(m_ShownMonth, m_ShownYear);
    const int firstWeekday = LocalTime(m_WindowStart).tm_wday;
    int weekday = firstWeekday;
    int rows = 0;
    auto cursor = m_Events.begin();
    for (int i = 0; i < days; ++i) {
        const int day = i + 1;
        std::string dateText = std::string(g_DayNames[weekday]) + " " + std::to_string(day) + DaySuffix(day);
        weekday = (weekday + 1) % 7;
        // Records the list row where each day begins, so DrawMonth can scroll to a day.
        m_DayFirstRow[i] = rows;

        // An event without a local date has no day to stand on; it is passed over.
        while (cursor != m_Events.end() && EventDay(*cursor) == 0) ++cursor;
        // A day with no event at the cursor still gets one row of four cells, with the date and
        // blank cells.
        if (cursor == m_Events.end() || EventDay(*cursor) != day) {
            const std::string index = std::to_string(i);
            m_EventListBox->AddChild(Cell("Date2" + index, dateText, font, 0, "diary\\data1", kBlack));
            m_EventListBox->AddChild(Cell("Time2" + index, " ", font, 1, "diary\\data2", kWhite));
            m_EventListBox->AddChild(Cell("Against2" + index, " ", font, 0, "diary\\data3", kBlack));
            m_EventListBox->AddChild(Cell("Cup2" + index, " ", font, 0, "diary\\data4", kBlack));
            ++rows;
            continue;
        }
        // Takes every event of this day, passing over undated ones, and stops at the first event
        // of another day.
        while (cursor != m_Events.end()) {
            const int eventDay = EventDay(*cursor);
            if (eventDay != 0 && eventDay != day) break;
            if (eventDay == day) AddEventRows(*cursor, i, dateText, rows);
            ++cursor;
        }
    }
    // Days past the month's end reuse the last day's row. In a 28-day month, entries 28 to 30 all
    // hold the row of day 28.
    for (int i = days; i < 31; ++i) m_DayFirstRow[i] = m_DayFirstRow[days - 1];

    // Clamps the scroll day to the month. For example, m_ScrollDay 30 in a 28-day month scrolls to
    // index 27.
    const int scrollDay = m_ScrollDay < 0 ? 0 : m_ScrollDay >= days ? days - 1 : m_ScrollDay;
    m_EventListBox->ArrangeFromRow(m_DayFirstRow[scrollDay], 0);

    DrawGrid(firstWeekday, days);
    m_DayGridBox->Arrange(100, 0);
    m_EventListBox->Redraw();
    m_DayGridBox->Redraw();
}

void CShowDiary::AddEventRows(const CFixturesRecord& event, int dayIndex, std::string& dateText, int& rows)
{
    CFont* font = GetFont("mbRoman14");
    const std::string index = std::to_string(dayIndex);
    std::tm tm {};
    EventTime(event, tm);
    char timeText[16];
    std::snprintf(timeText, sizeof timeText, "%02d:%02d", tm.tm_hour, tm.tm_min);

    std::string opponentId;
    std::string opponent;
    std::string competition;
    // A cup round entry shows its message in the opponent cell, and the drawn or over status
    // serves as its competition text.
    if (event.STATUS == "cup drawn" || event.STATUS == "cup over") {
        opponent = event.MSG;
        competition = event.STATUS;
    } else if (event.STATUS == "cup info") {
        opponent = event.MSG;
    } else {
        // A fixture of two other clubs keeps an empty opponent.
        if (event.TEAM1 == m_TeamId) {
            opponentId = event.TEAM2;
            opponent = TeamName(event.TEAM2) + " (h)";
        }
        if (event.TEAM2 == m_TeamId) {
            opponentId = event.TEAM1;
            opponent = TeamName(event.TEAM1) + " (a)";
        }
        competition = CompetitionText(event);
        // Season start and end entries that are not played show their ID, such as "Season 1", as
        // the opponent.
        if (event.STATUS != "played" && (event.DIVISION == "Pre" || event.DIVISION == "End")) opponent = event.ID;
    }
    const std::string link = opponentId.empty() ? "" : "TEAM=" + opponentId;

    // Only the exact round texts "2 3" and "3 1" get an extra heading row above their event.
    const char* heading = event.ROUND == "2 3"   ? "Champions league 1st Group Phase"
                          : event.ROUND == "3 1" ? "Champions league 2nd Group Phase"
                                                 : nullptr;
    if (heading != nullptr) {
        // The heading turns grey once its time is at or before the TIME reply.
        const bool past = std::strtoll(event.TIME.c_str(), nullptr, 10) <= g_TimeReply;
        m_EventListBox->AddChild(Cell("Date1" + index, dateText, font, 0, "diary\\data1", kBlack));
        // dateText is cleared through the reference, so only the day's first row shows the date.
        // Later events of the same day get a blank date cell.
        dateText.clear();
        m_EventListBox->AddChild(Cell("Time1" + index, timeText, font, 2, "diary\\data2", kWhite));
        CGraphicText* title = Cell("Against1" + index, heading, font, 0, "diary\\data3", past ? kGrey : kGreen);
        title->SetCommandId(link);
        m_EventListBox->AddChild(title);
        m_EventListBox->AddChild(Cell("Cup1" + index, " ", font, 0, "diary\\data4", kGreen));
        ++rows;
    }

    const unsigned colour = CompetitionColour(competition);
    m_EventListBox->AddChild(Cell("Date1" + index, dateText, font, 0, "diary\\data1", kBlack));
    dateText.clear();
    m_EventListBox->AddChild(Cell("Time1" + index, HidesTime(competition) ? " " : timeText, font, 2, "diary\\data2", kWhite));
    CGraphicText* against = Cell("Against1" + index, opponent, font, 0, "diary\\data3", colour);
    against->SetCommandId(link);
    m_EventListBox->AddChild(against);
    // The competition cell is left blank for a cup round note. The drawn or over state shows only
    // through the colour.
    const bool roundNote = Contains(competition, "cup over") || Contains(competition, "cup drawn");
    m_EventListBox->AddChild(Cell("Cup1" + index, roundNote ? " " : competition, font, 0, "diary\\data4", colour));
    ++rows;
}

void CShowDiary::DrawGrid(int firstWeekday, int days)
{
    // Seven weekday headings, then 42 cells, making six weeks of seven days: enough for 31 days
    // starting on any weekday.
    for (int k = 0; k < 7; ++k) m_DayGridBox->AddChild(GridCell(std::string("d") + g_DayNames[k], g_DayNames[k], 24, kBlack));
    const bool todaysMonth = m_ShownYear == m_TodayYear && m_ShownMonth == m_TodayMonth;
    for (int c = 0; c < 42; ++c) {
        // Worked case: with firstWeekday 3, cells 0 to 2 give n from -2 to 0 and stay blank, and
        // cell 3 shows day 1.
        const int n = c + 1 - firstWeekday;
        const bool inMonth = n >= 1 && n <= days;
        const std::string text = inMonth ? std::to_string(n) : " ";
        // Today's date is red only when the shown month and year are today's.
        m_DayGridBox->AddChild(GridCell(text + "d", text, 18, todaysMonth && n == m_TodayDay ? kRed : kBlack));
    }
}
