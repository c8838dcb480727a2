/*
 * Builds the widget tree of one cups or fixtures screen from its layout name: fixed backgrounds,
 * one tab button per round or division, and one pop-up list box per tab, followed by extras that
 * only some layouts get. The tab captions and help texts come from the kLayoutTabs entry whose
 * name matches. A layout with no entry keeps m_TabCount at its default of 1, so it gets a single
 * pop-up and no tab buttons. IsCupLayout and IsGroupStage answer questions about the layout name
 * and the shown tab for the screen's other methods.
 */
#include "screens/competition/cups_screen.h"

#include "platform/font.h"
#include "platform/settings.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

#include <cstring>

namespace {

// A tab's caption and its help text, both string literals that live for the whole program.
struct TabLabel {
    const char* label;
    const char* help;
};

const TabLabel kChampionTabs[] = {
    {"preliminary", "View the 1st and 2nd leg fixtures and results from the Champions League"},
    {"1st stage", "View the fixtures, results and tables from the first stage of the Champions League"},
    {"2nd stage", "View the fixtures, results and tables from the second stage of the Champions League"},
    {"knock out", "View the 1st and 2nd leg fixtures and results from the quarter finals onwards in the Champions League"},
};
const TabLabel kEnglishTabs[] = {
    {"1st rnd", "View fixtures and results from the 1st round of the cup competition"},
    {"2nd rnd", "View fixtures and results from the 2nd round of the cup competition"},
    {"3rd rnd", "View fixtures and results from the 3rd round of the cup competition"},
    {"4th rnd", "View fixtures and results from the 4th round of the cup competition"},
    {"5th rnd", "View fixtures and results from the 5th round of the cup competition"},
    {"quarters", "View fixtures and results from the quarter finals of the cup competition"},
    {"semis", "View fixtures and results from the semi-finals of the cup competition"},
    {"final", "View the result from the final of the English Cup"},
};
const TabLabel kEuroTabs[] = {
    {"1st rnd", "View the 1st and 2nd leg fixtures and results from the 1st round of the cup competition"},
    {"2nd rnd", "View the 1st and 2nd leg fixtures and results from the 2nd round of the cup competition"},
    {"3rd rnd", "View the 1st and 2nd fixtures and results from the 3rd round of the cup competition"},
    {"4th rnd", "View the 1st and 2nd fixtures and results from the 4th round of the cup competition"},
    {"quarters", "View the 1st and 2nd fixtures and results from the quarter finals of the cup competition"},
    {"semis", "View the 1st and 2nd leg fixtures and results from the semi-finals of the cup competition"},
    {"Final", "View the result from the final of the UEFA Cup"},
};
const TabLabel kLeagueCupTabs[] = {
    {"1st rnd", "View the 1st and 2nd leg fixtures and results from the 1st round of the cup competition"},
    {"2nd rnd", "View the 1st and 2nd leg fixtures and results from the 2nd round of the cup competition"},
    {"3rd rnd", "View fixtures and results from the 3rd round of the cup competition"},
    {"4th rnd", "View fixtures and results from the 4th round of the cup competition"},
    {"quarters", "View fixtures and results from the quarter finals of the cup competition"},
    {"semis", "View the 1st and 2nd leg fixtures and results from the semi-finals of the cup competition"},
    {"final", "View the result from the final of the League Cup"},
};
const TabLabel kFixtureTabs[] = {
    {"premiership", "View the league results from the Premiership"},
    {"division one", "View the league results from Division One"},
    {"division two", "View the league results from Division Two"},
    {"division three", "View the league results from Division Three"},
    {"conference", "View the league results from Conference"},
};

// Pairs a layout name with its tab table. count must equal the table's length and stay at most
// kMaxTabs (8), because the constructor writes m_RoundTabs[i] for each of the count entries.
struct LayoutTabs {
    const char* layout;
    const TabLabel* tabs;
    int count;
};

// The counts are written by hand and must match the arrays above: 4, 8, 7, 7 and 5.
const LayoutTabs kLayoutTabs[] = {
    {"CupChampionScr", kChampionTabs, 4}, {"CupEnglishScr", kEnglishTabs, 8}, {"CupEuroScr", kEuroTabs, 7},
    {"CupLeagueScr", kLeagueCupTabs, 7},  {"FixtureScr", kFixtureTabs, 5},
};

} // namespace

CCupsScreen::CCupsScreen(std::string name) : CScreen(name), m_LayoutName(name)
{
    AddChild(new CStaticGraphic("Backround", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("MatchListBox", "", 0, 0));

    // Each name appears once in the table, so at most one entry matches and sets m_TabCount.
    for (const LayoutTabs& layout : kLayoutTabs) {
        if (m_LayoutName != layout.layout) continue;
        for (int i = 0; i < layout.count; ++i) {
            // Tab buttons are numbered from one (RoundTab1, RoundTab2, ...), while the pop-ups
            // below are numbered from zero (RoundPopUp0, ...).
            m_RoundTabs[i] = new CTabButtonA("RoundTab" + std::to_string(i + 1), "CupRoundTab", layout.tabs[i].label,
                                             GetFont("mbRoman14"), 0, 0);
            m_RoundTabs[i]->SetHelpText(layout.tabs[i].help);
            AddChild(m_RoundTabs[i]);
        }
        m_TabCount = layout.count;
    }

    // Runs once for each tab. FriendlyScr and CharityScr have no table entry, so each gets exactly
    // one pop-up and list box.
    for (int i = 0; i < m_TabCount; ++i) {
        const std::string n = std::to_string(i);
        m_RoundPopUps[i] = new CPopUp("RoundPopUp" + n);
        m_RoundLists[i] = new CListBox("RoundLB" + n, "", 8, CColour(0x00000000u));
        m_RoundPopUps[i]->AddChild(m_RoundLists[i]);
        // CharityScr is the only layout whose list box gets no scroll bar.
        if (m_LayoutName != "CharityScr") m_RoundPopUps[i]->AddChild(new CScrollListBox("ScrlLBox" + n, m_RoundLists[i]));
        m_RoundPopUps[i]->AddChild(new CStaticGraphic("Top" + n, "", 0, 0));
        AddChild(m_RoundPopUps[i]);
    }

    // The league week view shows a date caption with next and previous buttons in place of the
    // round name.
    if (m_LayoutName == "FixtureScr") {
        AddChild(new CStaticGraphic("Dateback", "", 0, 0));
        AddChild(new CStaticGraphic("Dateback2", "", 0, 0));
        AddChild(new CStaticGraphic("Dateback3", "", 0, 0));
        m_WeekCaption = new CTextData("Date", "FIXTURE", "DATE", "mbRoman14", CColour(0x00000000u));
        m_WeekCaption->SetColour(CColour(0xFFFFFFFFu));
        m_WeekCaption->SetStyle(0, false, false, false);
        m_WeekCaption->SetHelpText("View the league fixtures list week by week");
        AddChild(m_WeekCaption);
        AddChild(new CSelectButton("NextBut", "", GetFont("mbRoman14"), 0, 0, "generic\\nographic"));
        AddChild(new CSelectButton("PrevBut", "", GetFont("mbRoman14"), 0, 0, "generic\\nographic"));
    } else {
        AddChild(new CTextObject("RoundName", "This Round", "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100,
                                 100, 100, 30, false, ""));
    }

    // The cup video is added only for the four cup layouts, and not when g_Model is 2. In every
    // other case m_CupVideo stays null, so code that uses it must check for null.
    if (IsCupLayout() && g_Model != 2) {
        m_CupVideo = new CVideoObject("CupVideo", "movies\\english-cup.bik", true, true, false);
        AddChild(m_CupVideo);
    }

    if (m_LayoutName == "FriendlyScr")
        AddChild(new CSelectButton("ArrangeFriendlyBut", "", GetFont("mbRoman14"), 0, 0, "generic\\nographic"));

    // The shared frame is attached only if FindObject finds it. When it is absent the screen is
    // built without it.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CCupsScreen::~CCupsScreen() = default;

// True for exactly the four cup layouts. FixtureScr, FriendlyScr and CharityScr give false.
bool CCupsScreen::IsCupLayout() const
{
    return m_LayoutName == "CupChampionScr" || m_LayoutName == "CupEnglishScr" || m_LayoutName == "CupEuroScr" ||
           m_LayoutName == "CupLeagueScr";
}

bool CCupsScreen::IsGroupStage() const
{
    // Tabs 1 and 2 of kChampionTabs are "1st stage" and "2nd stage", the two stages that have
    // tables.
    return m_LayoutName == "CupChampionScr" && (m_ShownTab == 1 || m_ShownTab == 2);
}
