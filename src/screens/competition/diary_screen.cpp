// Building the diary, entering it, its events and the requests for the shown month.
#include "screens/competition/diary_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "data/whole_replies.h"
#include "net/server_comms.h"
#include "screens/competition/local_time.h"
#include "screens/login/login_globals.h"
#include "screens/shared/date_text.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

constexpr unsigned kWhite = 0xFFFFFFFFu;

// Builds a caption in mbRoman16 and then sets it white; the caller adds it to the tree, as the
// constructor does for the month name and the next match lines.
CTextData* Caption(const std::string& name, const std::string& key, const std::string& text)
{
    auto* caption = new CTextData(name, key, text, "mbRoman16", CColour(0x00000000u));
    caption->SetColour(CColour(kWhite));
    return caption;
}

// The league code of the own club's division name.
std::string LeagueCode(const std::string& division)
{
    // Any other name, an empty one included, falls back to "DC", so the league line in
    // SendMonthLines is always sent with some code.
    if (division == "PREMIERSHIP") return "DP";
    if (division == "1ST DIVISION") return "D1";
    if (division == "2ND DIVISION") return "D2";
    if (division == "3RD DIVISION") return "D3";
    return "DC";
}

template <class Data>
void EmptyRows(Data& data)
{
    // The rows are cleared while the record's lock is held, as every read and write of a shared
    // record in this file is.
    CRecordLock hold(data);
    data.Rows.clear();
}

} // namespace

// Only the event list, the day grid, the month selector and the next match text are kept in
// fields, because later methods change them.
CShowDiary::CShowDiary() : CScreen("DiaryScr")
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("MatchListBox", "", 0, 0));
    AddChild(new CStaticGraphic("Sbar", "", 0, 0));
    m_EventListBox = new CListBox("Fixtures", "", 4, CColour(0x00000000u));
    AddChild(m_EventListBox);
    AddChild(new CScrollListBox("ScrlBut", m_EventListBox));
    AddChild(new CStaticGraphic("LeftTopBox", "", 0, 0));
    AddChild(Caption("MonthRightName", "MONTHRIGHTNAME", "August 2001"));
    AddChild(new CTextObject("MonthSelect", "MonthSelect", "mbRoman16", CColour(0x864B55AFu), CColour(kWhite), 100,
                             100, 100, 30, false, ""));
    // The options run as label and id pairs, so the selection index 0 to 11 is the same month
    // number as tm_mon and m_ShownMonth.
    m_MonthSelect = new CListButton("MonthSelect",
                                    "January,M1,February,M2,March,M3,April,M4,May,M5,June,M6,July,M7,August,M8,"
                                    "September,M9,October,M10,November,M11,December,M12",
                                    "training");
    m_MonthSelect->SetHelpText("View previous or future months fixtures");
    AddChild(m_MonthSelect);
    m_DayGridBox = new CListBox("DiaryDays", "", 7, CColour(0x00000000u));
    AddChild(m_DayGridBox);
    AddChild(Caption("TodayMatchText", "TODAYMATCHTEXTVAL", "Next Match"));
    m_NextMatchText = Caption("TodayMatchVal", "TODAYMATCHVAL", "With Someone");
    AddChild(m_NextMatchText);
    // The shared frame is adopted only when it is found; otherwise the screen is built without it.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CShowDiary::~CShowDiary() = default;

// The month is zero-based, as in tm_mon: 1 is February, and 3, 5, 8 and 10 are the four 30-day
// months. For example, 1900 is divisible by 100 but not by 400, so its February has 28 days, while
// 2000 gives 29.
int CShowDiary::MonthDays(int month, int year)
{
    if (month == 1) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    if (month == 3 || month == 5 || month == 8 || month == 10) return 30;
    return 31;
}

// Midnight on the first of the month, with the other fields, such as the daylight-saving flag,
// taken from the current local time. Each call also refreshes m_LocalTime.
time_t CShowDiary::MonthStart(int month, int year)
{
    m_LocalTime = LocalTime(CurrentTime());
    std::tm first = m_LocalTime;
    first.tm_hour = 0;
    first.tm_min = 0;
    first.tm_sec = 0;
    first.tm_mday = 1;
    first.tm_mon = month;
    first.tm_year = year - 1900;
    return MakeLocalTime(first);
}

void CShowDiary::ShowMonthCaption()
{
    m_MonthSelect->SetSelection(m_ShownMonth);
    // An index outside 0 to 11 shows January, so g_MonthNames is never read out of range.
    const int month = m_ShownMonth >= 0 && m_ShownMonth < 12 ? m_ShownMonth : 0;
    SendEvent("MonthRightName", std::string("ChangeText=") + g_MonthNames[month] + " " + std::to_string(m_ShownYear));
}

void CShowDiary::Show()
{
    m_ReadCache = 1;
    // Nothing of the last visit stays: the first pass draws an empty month.
    m_Events.clear();
    m_MonthReplied = false;
    m_RebuildCalendar = 1;
    if (!g_OfflineMode) {
        // Rows of another screen's or an earlier visit's requests are not this month's.
        EmptyRows(GetUserData()->Fixtures);
        EmptyRows(GetUserData()->Results);
    }
    // The whole-reply counts are taken now, so UpdateMonthReplied counts only the replies that end
    // after this entry.
    m_FixturesAtShow = WholeReplyCount("FIXTURES");
    m_ResultsAtShow = WholeReplyCount("RESULTS");
    m_FixturesAsked = m_ResultsAsked = m_FixturesBeforeMonth = m_ResultsBeforeMonth = 0;
    SendEvent("TimeChangeScreen", "");
    CScreen::Show();

    CTeamData* team = GetMyTeam();
    SendEvent("TodayMatchVal", "ChangeText= ");
    m_NextMatchText->SetCommandId("");

    if (!g_OfflineMode) {
        CGameInfoData& info = GetUserData()->GameInfo;
        {
            CRecordLock hold(info);
            // The flag is cleared before the request so that an earlier GAMEINFO reply is not
            // taken for this one.
            info.Arrived = false;
        }
        SendToServer("GETGAMEINFO");
        // Bounded: without a reply the diary goes on without season events.
        const bool arrived = WaitForArrival("GAMEINFO", [&] {
            CRecordLock hold(info);
            return info.Arrived;
        });
        // The record is reset first, so a missing reply leaves default values rather than the last
        // visit's.
        m_GameInfo = CGameInfoRecord {};
        if (arrived) {
            CRecordLock hold(info);
            m_GameInfo = info.Record;
        }
    }

    const std::tm today = LocalTime(CurrentTime());
    // m_ScrollDay is zero-based: on the 15th it is 14, while m_TodayDay is 15.
    m_ScrollDay = today.tm_mday - 1;
    m_ShownMonth = m_CurrentMonth = today.tm_mon;
    m_ShownYear = today.tm_year + 1900;
    m_TodayDay = m_ScrollDay + 1;
    m_TodayMonth = m_ShownMonth;
    m_TodayYear = m_ShownYear;
    m_WindowStart = MonthStart(m_ShownMonth, m_ShownYear);

    // The division and id are copied under the team's lock; they choose the league code and the
    // TEAM field of every month request.
    team->Lock();
    m_TeamDivision = team->DIVISION;
    m_TeamId = team->ID;
    team->Unlock();

    SendToServer("GETNEXTMATCH");
    // Starts the cup chain that Update continues; the month's fixtures and results are asked for
    // only after the last cup arrives.
    RequestTournaments();
    RenderDiaryMonth();
    ShowMonthCaption();
}

void CShowDiary::Update()
{
    CTournamentRecord cup;
    // One tournament row is taken per pass. Each arrival asks for the next cup in the order CL,
    // EU, LC, EN, and the EN row starts the month's fixture and result requests.
    if (TakeFirstRow(GetUserData()->Tournament, cup)) {
        m_Tournaments.push_back(cup);
        if (cup.ID == "CL") {
            SendToServer("GETTOURNAMENT|ID=EU");
        } else if (cup.ID == "EU") {
            SendToServer("GETTOURNAMENT|ID=LC");
        } else if (cup.ID == "LC") {
            SendToServer("GETTOURNAMENT|ID=EN");
        } else if (cup.ID == "EN") {
            RequestMonthFixtures();
            RequestMonthResults();
        }
    }

    RenderDiaryMonth();

    // The wait overlay follows m_Busy and is opened or closed only when the two differ, so each
    // change sends one event.
    if (m_Busy && !m_WaitShown) SendEvent("OpenWait", "test");
    if (!m_Busy && m_WaitShown) SendEvent("CloseWait", "test");
    m_WaitShown = m_Busy;

    CScreenObject::Update();
}

void CShowDiary::HandleEvent(const std::string& target, const std::string& message)
{
    // The base handler runs first, so the selector already holds the new month when it is read
    // below.
    CScreen::HandleEvent(target, message);

    if (message == "LUp" && !g_OfflineMode) {
        if (target == "MonthSelectLft" || target == "MonthSelectRht") {
            const int selected = m_MonthSelect->GetSelection();
            // Stepping past either end of the year changes the year: from December 2001, moving to
            // January shows January 2002, and from January back to December goes a year back.
            if (selected == 0 && m_ShownMonth == 11) ++m_ShownYear;
            if (selected == 11 && m_ShownMonth == 0) --m_ShownYear;
            m_ShownMonth = selected;
            m_ScrollDay = 0;
            m_WindowStart = MonthStart(m_ShownMonth, m_ShownYear);
            m_RebuildCalendar = 1;
            // Only fixtures are asked for here. RequestMonthFixtures also records the result
            // count, so results asked for earlier do not make the new month count as replied.
            RequestMonthFixtures();
            ShowMonthCaption();
        } else if (!target.empty() && target[0] >= '1' && target[0] <= '9') {
            const int day = StringToInt(target);
            // The check keeps the index within m_DayFirstRow's 31 entries and within the shown
            // month's days.
            if (day >= 1 && day <= MonthDays(m_ShownMonth, m_ShownYear)) {
                m_EventListBox->ArrangeFromRow(m_DayFirstRow[day - 1], 0);
                m_EventListBox->Redraw();
            }
        }
    }

    // Only the month that was current on entering, of that year, replaces the copy: the copy
    // stands for this month whenever the diary is shown offline.
    if (target == "ChangeScreen" && !g_OfflineMode && m_CurrentMonth == m_ShownMonth && m_TodayYear == m_ShownYear) {
        // What came since the last pass is taken in first, so that a reply that has ended
        // counts and its rows are in the copy.
        RenderDiaryMonth();
        if (m_MonthReplied) WriteDiaryCache();
    }
}

void CShowDiary::RequestTournaments()
{
    // Old rows and cups are dropped first, so the chain that the CL request starts builds the list
    // afresh.
    EmptyRows(GetUserData()->Tournament);
    m_Tournaments.clear();
    SendToServer("GETTOURNAMENT|ID=CL");
}

unsigned CShowDiary::SendMonthLines(const std::string& request)
{
    // The count starts at 3 for the FR, CS and league lines sent before the loop.
    unsigned sent = 3;
    const std::string team = "|TEAM=" + m_TeamId;
    // The window runs from the month's first midnight for the month's number of days; for example,
    // 30 days give a DURATION of 2592000 seconds.
    const std::string window = "|TIME=" + std::to_string(static_cast<long long>(m_WindowStart)) + "|DURATION=" +
                               std::to_string(MonthDays(m_ShownMonth, m_ShownYear) * kDaySeconds);
    SendToServer(request + "FR" + team + window);
    SendToServer(request + "CS" + team + "|ROUND=1");
    SendToServer(request + LeagueCode(m_TeamDivision) + team + window);
    for (int round = 1; round <= 8; ++round) {
        for (const char* cup : {"LC", "EN", "EU", "CL"}) {
            const std::string code = cup;
            // All four cups are asked for in rounds 1 to 4, all but CL in rounds 5 to 7, and only
            // EN in round 8. That makes 16 + 9 + 1 = 26 cup lines, so the method returns 29.
            const bool played = round <= 4 || (round <= 7 && code != "CL") || code == "EN";
            if (!played) continue;
            SendToServer(request + code + team + "|ROUND=" + std::to_string(round));
            ++sent;
        }
    }
    return sent;
}

void CShowDiary::UpdateMonthReplied()
{
    // The server answers in order: the replies to the requests sent before the latest month's
    // end first. Only a reply after those is this month's; an ERROR or a cut reply counts for
    // nothing, and results count only when they were asked for with this month.
    const unsigned fixtures = WholeReplyCount("FIXTURES") - m_FixturesAtShow;
    const unsigned results = WholeReplyCount("RESULTS") - m_ResultsAtShow;
    // Example: 29 fixture lines sent for the first month and then 29 more for the next make
    // m_FixturesBeforeMonth 29. The new month then counts as replied only once 30 whole fixture
    // replies have ended since entering.
    const bool fixturesCame = m_FixturesAsked > m_FixturesBeforeMonth && fixtures > m_FixturesBeforeMonth;
    const bool resultsCame = m_ResultsAsked > m_ResultsBeforeMonth && results > m_ResultsBeforeMonth;
    m_MonthReplied = fixturesCame || resultsCame;
}

void CShowDiary::RequestMonthFixtures()
{
    EmptyRows(GetUserData()->Fixtures);
    // The month stops counting as replied at once, so leaving before its reply arrives writes no
    // copy.
    m_MonthReplied = false;
    m_FixturesBeforeMonth = m_FixturesAsked;
    m_ResultsBeforeMonth = m_ResultsAsked;
    m_FixturesAsked += SendMonthLines("GETFIXTURES|DIVISION=");
    SendEvent("OpenWait", "test");
    m_RebuildCalendar = 1;
    // m_WaitShown is set together with the event just sent, so Update does not open the overlay a
    // second time.
    m_WaitShown = true;
    m_Busy = true;
}

void CShowDiary::RequestMonthResults()
{
    EmptyRows(GetUserData()->Results);
    // The before-month count for results is left alone here; it was set by the fixtures request
    // for the same month.
    m_ResultsAsked += SendMonthLines("GETRESULTS|DIVISION=");
}

void CShowDiary::SetMonthForTests(const std::string& teamId, int month, int year, const CGameInfoRecord& info,
                                  const std::vector<CTournamentRecord>& cups)
{
    // Sets the fields that Show and the cup chain would leave, without any server request;
    // MonthStart still reads the clock and refreshes m_LocalTime.
    m_TeamId = teamId;
    m_ShownMonth = month;
    m_ShownYear = year;
    m_ScrollDay = 0;
    m_WindowStart = MonthStart(month, year);
    m_GameInfo = info;
    m_Tournaments = cups;
    m_RebuildCalendar = 1;
}
