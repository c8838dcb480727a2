// Entering the news screen, its tabs and the week's date range.
#include "screens/competition/news_screen.h"

#include "data/accessors.h"
#include "net/server_comms.h"
#include "screens/competition/local_time.h"
#include "screens/login/login_globals.h"
#include "screens/shared/date_text.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

namespace {

// The club record's long division names, by page (the general page has none).
const char* const kDivisionNames[kNewsPages] = {"", "PREMIERSHIP", "1ST DIVISION", "2ND DIVISION", "3RD DIVISION",
                                                "CONFERENCE"};

std::string DayText(const std::tm& tm)
{
    return std::to_string(tm.tm_mday) + DaySuffix(tm.tm_mday);
}

std::string MonthName(const std::tm& tm)
{
    return tm.tm_mon >= 0 && tm.tm_mon < 12 ? g_MonthNames[tm.tm_mon] : "";
}

} // namespace

void FormatDateRange(time_t start, time_t end, std::string& result)
{
    const std::tm a = LocalTime(start);
    const std::tm b = LocalTime(end);
    const bool same = a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
    result = DayText(a);
    if (same || a.tm_mon != b.tm_mon) result += " " + MonthName(a);
    if (same || a.tm_year != b.tm_year) result += " " + std::to_string(a.tm_year + 1900);
    if (!same) result += " - " + DayText(b) + " " + MonthName(b) + " " + std::to_string(b.tm_year + 1900);
}

void CNewsScreen::Show()
{
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");

    for (int n = 0; n < kNewsPages; ++n) ResetPage(n);

    m_ShownPage = 0;
    m_StoryTaken = false;
    // The wait for the club record is bounded; its placeholder has no division.
    std::string division;
    CTeamData* team = GetMyTeam();
    if (team != nullptr && team != PlaceholderTeam()) {
        team->Lock();
        division = team->DIVISION;
        team->Unlock();
    }
    int page = 0;
    for (int n = 1; n < kNewsPages; ++n)
        if (division == kDivisionNames[n]) page = n;
    // Selecting sends ("GroupDivTab", "Tab" + n), which shows that page at once.
    m_Tabs[page]->Select();

    if (g_OfflineMode != 0) LoadNewsFile();
    else SendToServer("GETNEWS|TIME=0" + std::to_string(static_cast<long long>(m_WeekStart)));
    SetDateRange(m_ShownPage);
}

void CNewsScreen::HandleEvent(const std::string& target, const std::string& message)
{
    CScreen::HandleEvent(target, message);

    if (target == "GroupDivTab") {
        for (CPopUp* panel : m_PagePanels) HideObject(panel);
        for (int n = 0; n < kNewsPages; ++n) {
            if ("Tab" + std::to_string(n) != message) continue;
            m_ShownPage = n;
            SetDateRange(n);
            m_PagePanels[n]->Redraw();
        }
    } else if (target == "ChangeScreen" && g_OfflineMode == 0 && m_StoryTaken) {
        // Without a story from the server there is nothing to replace the copy with.
        SaveNewsFile();
    }
}

void CNewsScreen::SetDateRange(int /*page*/)
{
    m_Now = CurrentTime();
    std::tm week = LocalTime(m_Now);
    week.tm_mday -= week.tm_wday;
    m_WeekStart = MakeLocalTime(week);

    std::string text;
    FormatDateRange(m_WeekStart, m_Now, text);

    DisableRedraw();
    m_PagePanels[m_ShownPage]->ShowAndRedraw();
    for (int n = 0; n < kNewsPages; ++n) SendEvent("DateRange" + std::to_string(n), "ChangeText=" + text);
    EnableRedraw();
    m_PagePanels[m_ShownPage]->Redraw();
}
