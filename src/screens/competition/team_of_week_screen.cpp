/*
 * Builds the team-of-the-week screen: five division tabs, and for each of eleven places a box, a
 * shirt graphic, a name text and a club text, plus a note for a division without players. Every
 * division's place text is kept in flat arrays indexed by division * kPlaces + place, and
 * g_TowSlotFilled[division][place] == 1 marks a place with a player. A tab sends a "GroupDivTab"
 * event carrying its own name; HandleEvent maps that name to a division index. ShowDivision then
 * pushes that division's kept text into the one set of eleven place widgets through
 * "ChangeGraphic=" and "ChangeText=" events addressed by widget name.
 */
#include "screens/competition/team_of_week_screen.h"

#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/choice_buttons.h"
#include "ui/fit_text.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

// Only the value 1 marks a filled place; any other value, including the zero a global starts with,
// reads as empty.
int g_TowSlotFilled[5][11];

namespace {

struct DivisionTab {
    const char* name;
    const char* caption;
    const char* help;
};

// Same order as kDivisionCodes and the first index of g_TowSlotFilled.
const DivisionTab kDivisionTabs[CTeamOfWeekScreen::kDivisions] = {
    {"PremTab", "premiership", "View the Team of the day from the Premier League"},
    {"Div1Tab", "division one", "View the Team of the day from Division One"},
    {"Div2Tab", "division two", "View the Team of the day from Division Two"},
    {"Div3Tab", "division three", "View the Team of the day from Division Three"},
    {"Div4Tab", "conference", "View the Team of the day from the Conference"},
};

// A long surname or club name is cut to its box with an ellipsis rather than mid-letter.
CTextObject* PlaceText(const std::string& name)
{
    return new CFitText(name, "Default", "mbRoman16", CColour(0x00000000u), CColour(0xFF000000u), 0, 0, 778, 30,
                        false, "");
}

} // namespace

const char* const CTeamOfWeekScreen::kDivisionCodes[kDivisions] = {"DP", "D1", "D2", "D3", "DC"};

CTeamOfWeekScreen::CTeamOfWeekScreen() : CScreen("TeamOfWeekScr")
{
    for (const char* name : {"Background", "TitleBox", "Pitch"}) AddChild(new CStaticGraphic(name, "", 0, 0));
    for (int d = 0; d < kDivisions; ++d) {
        const DivisionTab& tab = kDivisionTabs[d];
        m_Tabs[d] = new CTabButtonA(tab.name, "GroupDivTab", tab.caption, GetFont("mbRoman16"), 400, 300);
        m_Tabs[d]->SetHelpText(tab.help);
        AddChild(m_Tabs[d]);
    }
    // Widget names carry the place number, such as "Shirt4" and "TOWName4"; ShowDivision addresses
    // them by these names.
    for (int n = 0; n < kPlaces; ++n) {
        const std::string number = IntToString(n);
        m_Boxes[n] = new CStaticGraphic("box" + number, "", 0, 0);
        AddChild(m_Boxes[n]);
        m_Shirts[n] = new CStaticGraphic("Shirt" + number, "", 0, 0);
        AddChild(m_Shirts[n]);
        m_Names[n] = PlaceText("TOWName" + number);
        AddChild(m_Names[n]);
        m_ClubTexts[n] = PlaceText("TOWTeamName" + number);
        AddChild(m_ClubTexts[n]);
    }
    // Over the middle of the pitch.
    m_EmptyNote = new CTextObject("TOWNote", "No Data Yet", "mbRoman18", CColour(0u), CColour(0xFFFFFFFFu), 16, 330,
                                  768, 30, false, "");
    m_EmptyNote->SetStyle(2, true, false, false);
    m_EmptyNote->Hide();
    AddChild(m_EmptyNote);
    // Until a showing fills them, every place reads as one without a player.
    for (int i = 0; i < kDivisions * kPlaces; ++i) {
        m_PlayerNames[i] = "No Data";
        m_ClubNames[i] = "Yet";
        m_ShirtPictures[i] = "shirts\\invisible";
        m_PlayerIds[i] = "-1";
    }
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CTeamOfWeekScreen::~CTeamOfWeekScreen() = default;

void CTeamOfWeekScreen::Update()
{
    CScreen::Update();
}

void CTeamOfWeekScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // The base sees every event first; only "GroupDivTab" events then pick a division, and a
    // message matching no tab name changes nothing.
    CScreen::HandleEvent(target, message);
    if (target != "GroupDivTab") return;
    for (int d = 0; d < kDivisions; ++d)
        if (message == kDivisionTabs[d].name) ShowDivision(d);
}

void CTeamOfWeekScreen::ShowDivision(int division)
{
    // An index outside 0 to 4 is ignored, so no other array is read with it.
    if (division < 0 || division >= kDivisions) return;
    DisableRedraw();
    // Eleven "No Data" places say no more than one line does.
    bool anyPlayer = false;
    // One filled place is enough to show all eleven places; with none, every place is hidden and
    // only the note shows.
    for (int n = 0; n < kPlaces; ++n) anyPlayer = anyPlayer || g_TowSlotFilled[division][n] == 1;
    for (int n = 0; n < kPlaces; ++n)
        for (CScreenObject* part : {static_cast<CScreenObject*>(m_Boxes[n]), static_cast<CScreenObject*>(m_Shirts[n]),
                                    static_cast<CScreenObject*>(m_Names[n]), static_cast<CScreenObject*>(m_ClubTexts[n])}) {
            if (anyPlayer) part->Show();
            else part->Hide();
        }
    if (anyPlayer) m_EmptyNote->Hide();
    else m_EmptyNote->Show();
    for (int n = 0; n < kPlaces; ++n) {
        // Example: division 2, place 3 gives i = 2 * 11 + 3 = 25.
        const int i = division * kPlaces + n;
        const std::string number = IntToString(n);
        SendEvent("Shirt" + number, "ChangeGraphic=" + m_ShirtPictures[i]);
        SendEvent("TOWName" + number, "ChangeText=" + m_PlayerNames[i]);
        SendEvent("TOWTeamName" + number, "ChangeText=" + m_ClubNames[i]);
        // When a place is not linked its command ids are set empty, so a link left by the
        // previously shown division is removed. The shirt and the club text both link to the club
        // id.
        const bool linked = g_TowSlotFilled[division][n] == 1 && m_PlayerIds[i] != "-1";
        m_Names[n]->SetCommandId(linked ? "PLYR=" + m_PlayerIds[i] : "");
        m_Shirts[n]->SetCommandId(linked ? "TEAM=" + m_ClubIds[i] : "");
        m_ClubTexts[n]->SetCommandId(linked ? "TEAM=" + m_ClubIds[i] : "");
    }
    // Redraw is held off while parts are shown, hidden and retexted, and a single redraw follows.
    EnableRedraw();
    Redraw();
}
