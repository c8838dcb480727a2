/*
 * Builds the news screen's widget tree and maps a story's DIVISION code to its page. The
 * constructor adds the background and title pictures, then for each of the six pages a tab in the
 * "GroupDivTab" group and a pop-up panel. Each panel holds four pictures, a date-range text, a
 * two-column news list and a scroll list bound to that list. The boxes and the date text are
 * filled in later by the screen's other methods.
 */
#include "screens/competition/news_screen.h"

#include "platform/font.h"
#include "screens/competition/news_box.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

// Index n is page n in both tables: NewsPageOf searches the codes, and tab n takes its caption
// from the names.
const char* const g_DivisionPageCodes[kNewsPages] = {"DG", "DP", "D1", "D2", "D3", "DC"};
const char* const g_DivisionPageNames[kNewsPages] = {"general",      "premiership",    "division one",
                                                     "division two", "division three", "conference"};

namespace {

const char* const kTabHelp[kNewsPages] = {
    "View all the divisional and cup News",  "View the News from the Premiership",
    "View the News from Division One",       "View the News from Division Two",
    "View the News from Division Three",     "View the News from the Conference",
};

} // namespace

int NewsPageOf(const std::string& division)
{
    // A linear search, so "D2" gives 3 while an empty or unknown code, like "DG", gives page 0.
    for (int n = 0; n < kNewsPages; ++n)
        if (division == g_DivisionPageCodes[n]) return n;
    return 0;
}

// One colour per story box; AddStoryBox cycles through them with m_BoxStyle, whatever the story's
// page.
CNewsScreen::CNewsScreen()
    : CScreen("NewsScr"),
      m_BoxColours {CColour(255, 250, 0, 0),  CColour(255, 0, 100, 0),   CColour(255, 15, 20, 140),
                    CColour(255, 100, 0, 150), CColour(255, 255, 100, 0), CColour(255, 0, 100, 200)}
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));

    for (int n = 0; n < kNewsPages; ++n) {
        const std::string number = std::to_string(n);
        // Selecting this tab sends ("GroupDivTab", "Tab" + n), which HandleEvent matches to page
        // n.
        m_Tabs[n] = new CTabButtonA("Tab" + number, "GroupDivTab", g_DivisionPageNames[n], GetFont("mbRoman16"), 400,
                                    300);
        m_Tabs[n]->SetHelpText(kTabHelp[n]);
        AddChild(m_Tabs[n]);

        m_PagePanels[n] = new CPopUp("DivisionPopUp" + number);
        for (const char* part : {"ScBar", "HBar", "VBar", "Top"})
            m_PagePanels[n]->AddChild(new CStaticGraphic(part + number, "", 0, 0));
        // The starting text is replaced once SetDateRange sends "ChangeText=" to "DateRange" + n.
        auto* range = new CTextObject("DateRange" + number, "10th-16th October 2000", "mbRoman16", CColour(0u),
                                      CColour(0xFF000000u), 100, 100, 100, 30, false, "");
        range->SetStyle(1, false, false, false);
        m_PagePanels[n]->AddChild(range);
        m_PageLists[n] = new CNewsListBox("DivisionLB" + number, "Division", 2, CColour(0u));
        m_PagePanels[n]->AddChild(m_PageLists[n]);
        // The scroll list is given the page list it scrolls, so it is built after that list.
        m_PagePanels[n]->AddChild(new CScrollListBox("ScrlLBox" + number, m_PageLists[n]));
        AddChild(m_PagePanels[n]);
    }

    // The common frame is added only if an object of that name already exists.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CNewsScreen::~CNewsScreen() = default;
