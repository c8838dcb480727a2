// Entering the cups and fixtures screen, its events and its requests.
#include "screens/competition/cups_screen.h"

#include "data/accessors.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/settings.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_time.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

namespace {

// Each caption array is indexed by tab, and RoundCaption checks the tab against each array's
// length.
const char* const kChampionCaptions[] = {"Preliminary Round", "1st Group Stage", "2nd Group Stage", "Knock Out Stage"};
const char* const kEnglishCaptions[] = {"First Round",    "Second Round", "Third Round", "Fourth Round",
                                        "Fifth Round",    "Quarter Finals", "Semi Finals", "Final"};
const char* const kEuroCaptions[] = {"First Round",    "Second Round", "Third Round", "Fourth Round",
                                     "Quarter Finals", "Semi Finals",  "Final"};
// Letter i and name i belong to the same division, the one on fixture tab i. For example, tab 2
// gives the code "D2".
const char* const kDivisionLetters = "P123C";
const char* const kDivisionNames[] = {"PREMIERSHIP", "1ST DIVISION", "2ND DIVISION", "3RD DIVISION", "CONFERENCE"};

// Other layouts, and tabs past a caption array's end, get an empty caption.
std::string RoundCaption(const std::string& layout, int tab)
{
    if (layout == "CupChampionScr" && tab < 4) return kChampionCaptions[tab];
    if (layout == "CupEnglishScr" && tab < 8) return kEnglishCaptions[tab];
    if ((layout == "CupEuroScr" || layout == "CupLeagueScr") && tab < 7) return kEuroCaptions[tab];
    if (layout == "FriendlyScr") return "Friendly Matches";
    if (layout == "CharityScr") return "Charity Shield";
    return "";
}

// Null for layouts without a movie; Show then starts no video.
const char* CupMovie(const std::string& layout)
{
    if (layout == "CupChampionScr") return "movies\\champ-cup.bik";
    if (layout == "CupEnglishScr") return "movies\\english-cup.bik";
    if (layout == "CupEuroScr") return "movies\\euro-cup.bik";
    if (layout == "CupLeagueScr") return "movies\\league-cup.bik";
    return nullptr;
}

// The rows are emptied while the record's own lock is held.
template <class Record>
void EmptyUnderLock(Record& record)
{
    record.Lock();
    record.Rows.clear();
    record.Unlock();
}

CTextObject* Spacer(const char* font, int height)
{
    // Transparent filler: both colours are 0 and the text is empty.
    return new CTextObject("BLAH", "", font, CColour(0u), CColour(0u), 0, 0, 10, height, false, "");
}

} // namespace

// Fixture codes carry the week window, "D<letter>|TIME=<week start>|DURATION=<kWeekSeconds>", and
// a fixture tab outside 0 to 4 uses "P". Cup codes carry ROUND=tab+1; for example, champion tab 3
// gives "CL|ROUND=4". Any other layout falls back to "EN".
std::string CCupsScreen::CompetitionCode(int tab) const
{
    const std::string week = "|TIME=" + std::to_string(static_cast<long long>(m_WeekStart)) +
                             "|DURATION=" + std::to_string(kWeekSeconds);
    const std::string round = "|ROUND=" + std::to_string(tab + 1);
    if (m_LayoutName == "FixtureScr") return std::string("D") + kDivisionLetters[tab < 5 ? tab : 0] + week;
    if (m_LayoutName == "FriendlyScr") return "FR" + week + round;
    if (m_LayoutName == "CupChampionScr") return "CL" + round;
    if (m_LayoutName == "CupEuroScr") return "EU" + round;
    if (m_LayoutName == "CupLeagueScr") return "LC" + round;
    if (m_LayoutName == "CharityScr") return "CS" + round;
    return "EN" + round;
}

void CCupsScreen::Show()
{
    SendEvent("TimeChangeScreen", "");
    // Set before the base Show, so every request made during this show uses the current week.
    m_WeekStart = LocalMidnight(CurrentTime());
    CScreen::Show();

    // The wait for the team record is bounded; its placeholder stands for no own club.
    std::string division;
    CTeamData* team = GetMyTeam();
    if (team != nullptr && team != PlaceholderTeam()) {
        team->Lock();
        m_OwnTeamId = team->ID;
        division = team->DIVISION;
        team->Unlock();
    } else {
        // With no own club, no row is drawn as the own club's.
        m_OwnTeamId.clear();
    }

    // Old tournament data and the rows of every tab are cleared before the new request.
    EmptyUnderLock(GetUserData()->Tournament);
    for (int i = 0; i < m_TabCount; ++i) m_RoundLists[i]->DeleteChildren();

    m_ShownTab = 0;
    // The fixture screen opens on the own division's tab; for example, "2ND DIVISION" gives tab 2.
    // A division matching no name keeps tab 0.
    if (m_LayoutName == "FixtureScr")
        for (int i = 0; i < 5; ++i)
            if (division == kDivisionNames[i]) m_ShownTab = i;

    RequestCupData(m_ShownTab);
    // A screen with a single tab has no tab to select.
    if (m_TabCount != 1 && m_RoundTabs[m_ShownTab] != nullptr) m_RoundTabs[m_ShownTab]->Select();

    // No movie when g_Model is 2 or there is no video widget.
    if (g_Model != 2 && m_CupVideo != nullptr) {
        if (const char* movie = CupMovie(m_LayoutName)) {
            m_CupVideo->SetVideo(movie, true);
            // The movie widget opens and plays its movie only on this event.
            SendEvent("CupVideo", "START");
        }
    }
    m_ReRequest = false;
    SendEvent("FixtureMenu", "On");
    Redraw();
}

void CCupsScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // The base class handles every event first.
    CScreen::HandleEvent(target, message);

    if (target == "CupRoundTab") {
        for (int i = 0; i < m_TabCount; ++i) {
            // Tab messages are "RoundTab" followed by tab+1. Reselecting the shown tab sends no
            // request.
            if ("RoundTab" + std::to_string(i + 1) != message) continue;
            if (i != m_ShownTab) {
                m_ShownTab = i;
                RequestCupData(i);
            }
            break;
        }
        return;
    }
    // The events below act only on a button release.
    if (message != "LUp") return;

    if (target == "NextBut" || target == "PrevBut") {
        // A private record made from the week start, so a month or year end and a clock
        // change keep local midnight.
        m_WeekTime = LocalTime(m_WeekStart);
        m_WeekTime.tm_mday += target == "NextBut" ? 7 : -7;
        m_WeekStart = MakeLocalTime(m_WeekTime);
        RequestCupData(m_ShownTab);
    } else if (target.find("FriendlyCancel") != std::string::npos) {
        // "FriendlyCancel" has 14 letters, so the rest is the match id that AddMatchRows put into
        // the button's name.
        const std::string idText = target.size() > 14 ? target.substr(14) : "";
        SendToServer("FRIENDLYCANCEL|ID=" + std::to_string(StringToInt(idText)));
        m_ReRequest = true;
    } else if (target == "ArrangeFriendlyBut") {
        SendEvent("FriendlyPopup", "ON");
    }
}

void CCupsScreen::RequestCupData(int tab)
{
    // An out-of-range tab does nothing.
    if (tab < 0 || tab >= m_TabCount) return;
    // The time reply is cleared before GETTIME is asked again.
    g_TimeReply = 0;
    SendToServer("GETTIME");

    m_MatchList.clear();
    m_RoundKeys.clear();
    CListBox* list = m_RoundLists[tab];
    list->DeleteChildren();
    // The placeholder and seven spacers fill one eight-cell row. m_Placeholder lets
    // DropPlaceholder clear the row when the first real row arrives.
    m_Placeholder = true;
    CTextObject* placeholder = new CTextObject("NoFix1", "No Fixtures Arranged", "mbRoman16", CColour(0u),
                                               CColour(0xFF000000u), 0, 0, 300, 30, false, "");
    placeholder->SetStyle(2, false, false, false);
    list->AddChild(placeholder);
    for (int i = 0; i < 7; ++i) list->AddChild(Spacer("mbRoman16", 30));
    list->Arrange(0, 0);

    // Only the chosen tab's popup stays visible.
    for (int i = 0; i < m_TabCount; ++i) {
        if (i == tab) m_RoundPopUps[i]->ShowAndRedraw();
        else m_RoundPopUps[i]->HideAndRedraw();
    }

    const std::string code = CompetitionCode(tab);
    if (m_LayoutName == "FixtureScr") {
        DisableRedraw();
        // m_WeekTime is refreshed from m_WeekStart, and a copy goes to FormatWeekRange.
        m_WeekTime = LocalTime(m_WeekStart);
        std::tm week = m_WeekTime;
        SendEvent("FIXTURE", "DATE=" + FormatWeekRange(week, true));
        EnableRedraw();
        Redraw();
    } else {
        SendEvent("RoundName", "ChangeText=" + RoundCaption(m_LayoutName, tab));
    }

    CUserData* store = GetUserData();
    // The stores are emptied before the requests, so replies fill empty records instead of mixing
    // with another tab's data.
    EmptyUnderLock(store->Results);
    EmptyUnderLock(store->Fixtures);
    EmptyUnderLock(store->Tables);

    SendToServer("GETRESULTS|DIVISION=" + code);
    SendToServer("GETFIXTURES|DIVISION=" + code);
    // Champion tabs 1 and 2 also ask for league tables. Tab 3 also asks for the results and
    // fixtures of rounds 5 and 6.
    if (m_LayoutName == "CupChampionScr") {
        if (tab == 1 || tab == 2) {
            SendToServer("GETLEAGUETABLE|DIVISION=" + code);
        } else if (tab == 3) {
            for (const char* later : {"CL|ROUND=5", "CL|ROUND=6"}) {
                SendToServer(std::string("GETRESULTS|DIVISION=") + later);
                SendToServer(std::string("GETFIXTURES|DIVISION=") + later);
            }
        }
    }
    // m_Waiting records that a reply is awaited.
    SendEvent("OpenWait", "test");
    m_Waiting = true;
    list->Redraw();
}
