/*
 * Builds the league tables screen's widget tree and holds the per-division data the screen's other
 * files share: the division table, the code-to-index lookup, the reset of the kept table text and
 * the colour rule for position labels. The constructor adds one tab and one pop-up per division,
 * each pop-up holding a list box with its scroll bar and empty-list note, then the two selector
 * buttons and the discipline and scorers pop-ups with fifteen lines each, and finally the shared
 * "CommonScr" frame. The index of a division in kTablesDivisions is the index used by every
 * per-division array and by TablesZoneColour.
 */
#include "screens/competition/tables_screen.h"

#include "platform/font.h"
#include "screens/competition/tables_divisions.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

int g_TablesRebuildPending = 0;

namespace {

// A pop-up that covers only its frame, so the tabs and buttons around it still take the
// pointer: the two list pop-ups cannot be placed by a layout line (see below).
class CFramedPopUp : public CPopUp {
public:
    // The base is built first and these four fields are then overwritten, so the rectangle passed
    // here is the area the pop-up covers.
    CFramedPopUp(std::string name, int x, int y, int width, int height) : CPopUp(std::move(name))
    {
        m_X = x;
        m_Y = y;
        m_Width = width;
        m_Height = height;
    }
};

} // namespace

// Entry order fixes the division index; the code is what TablesDivisionOfCode matches against a
// record's DIVISION field and what follows "LEAGUETABLE " in the whole-reply key.
const TablesDivision kTablesDivisions[CLeagueTablesText::kDivisions] = {
    {"DP", "PremTab", "premiership", "View the Premier league tables", "PREMIERSHIP"},
    {"D1", "Div1Tab", "division one", "View the Division One league tables", "1ST DIVISION"},
    {"D2", "Div2Tab", "division two", "View the Division Two league tables", "2ND DIVISION"},
    {"D3", "Div3Tab", "division three", "View the Division Three league tables", "3RD DIVISION"},
    {"DC", "Div4Tab", "conference", "View the Conference league tables", "CONFERENCE"},
};

// Linear search over the five codes; any other code, such as "D4", gives -1, and callers then drop
// the record.
int TablesDivisionOfCode(const std::string& code)
{
    for (int d = 0; d < CLeagueTablesText::kDivisions; ++d)
        if (code == kTablesDivisions[d].code) return d;
    return -1;
}

// Only the ten table arrays are reset; pop-up lists and ids keep their values. RebuildEmptiedLists
// stops at the first position containing "-1".
void CLeagueTablesText::ResetTables()
{
    for (auto* table : {&m_TablePosition, &m_TableClub, &m_TablePlayed, &m_TableWon, &m_TableDrawn, &m_TableLost,
                        &m_TableFor, &m_TableAgainst, &m_TablePoints, &m_TableForm})
        for (auto& division : *table)
            for (std::string& field : division) field = "-1";
}

// The blue test runs before the green one, so green covers only the positions after the last blue
// one. Example, division 1 online: position 2 is blue, 4 is green, 10 gets 0 and 22 is red.
unsigned TablesZoneColour(int division, int position, bool online)
{
    // The last blue and the last green position, and the first red one; blue or green from
    // position 1 on.
    struct Zones {
        int blueTo, greenTo, redFrom;
    };
    static const Zones kOnline[] = {{1, 1, 18}, {2, 6, 22}, {2, 6, 21}, {3, 7, 24}, {1, 1, 20}};
    static const Zones kOffline[] = {{1, 1, 18}, {2, 6, 22}, {2, 6, 22}, {2, 6, 22}, {0, 4, 20}};
    // A division outside 0 to 4 gets 0, as does a position of 0 or below unless it reaches
    // redFrom.
    if (division < 0 || division >= CLeagueTablesText::kDivisions) return 0;
    const Zones& zones = online ? kOnline[division] : kOffline[division];
    // Offline conference has blueTo 0, so no position is blue there and positions 1 to 4 are
    // green.
    if (position >= 1 && position <= zones.blueTo) return kTablesZoneBlue;
    if (position >= 1 && position <= zones.greenTo) return kTablesZoneGreen;
    if (position >= zones.redFrom) return kTablesZoneRed;
    return 0;
}

CTablesScreen::CTablesScreen() : CScreen("TablesScr")
{
    // Every table row reads "-1" until a row is received or the local copy is loaded.
    ResetTables();
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));

    for (int d = 0; d < kDivisions; ++d) {
        const TablesDivision& division = kTablesDivisions[d];
        m_DivisionTabs[d] =
            new CTabButtonA(division.tab, "GroupDivTab", division.caption, GetFont("mbRoman16"), 400, 300);
        m_DivisionTabs[d]->SetHelpText(division.help);
        AddChild(m_DivisionTabs[d]);
    }

    for (int d = 0; d < kDivisions; ++d) {
        const std::string n = std::to_string(d);
        m_DivisionPopUps[d] = new CPopUp("DivisionPopUp" + n);
        for (const char* part : {"LBoxL", "LBoxBot", "Top", "RBar"})
            m_DivisionPopUps[d]->AddChild(new CStaticGraphic(part + n, "", 0, 0));
        m_DivisionLists[d] = new CListBox("DivisionLB" + n, "", 10, CColour(0x80FFFFFFu));
        m_DivisionPopUps[d]->AddChild(m_DivisionLists[d]);
        m_DivisionPopUps[d]->AddChild(new CScrollListBox("Scrl" + n, m_DivisionLists[d]));
        m_DivisionPopUps[d]->AddChild(new CListNote("DivisionNote" + n, m_DivisionLists[d],
                                                    "No table for this division yet",
                                                    "No table of this division was kept", CColour(0xFF102040u)));
        AddChild(m_DivisionPopUps[d]);
    }

    auto* goals = new CSelectButton("GoalsBut", "top goal scorers", GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    goals->SetHelpText("View the top goal scorers for the chosen division");
    AddChild(goals);
    auto* discipline =
        new CSelectButton("DiscpBut", "worst discipline", GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    discipline->SetHelpText("View the worst disciplinary offenders for the chosen division");
    AddChild(discipline);
    AddChild(new CStaticGraphic("join", "", 0, 0));

    // Both pop-ups carry the frame's outbox name, so no layout line or event may address them
    // by it: their children are placed by their own names.
    m_ScorersPopUp = new CFramedPopUp("OutboxPopup", 140, 106, 520, 400);
    m_DisciplinePopUp = new CFramedPopUp("OutboxPopup", 140, 106, 520, 400);

    m_DisciplinePopUp->AddChild(new CStaticGraphic("MFrame", "", 0, 0));
    m_DisciplinePopUp->AddChild(new CSelectButton("CloseDBut", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    // Each place gets four lines named by prefix and place, such as "Plyr3" and "Red3", whose
    // first text is that name. Only the name and team lines are kept in member arrays, picked by
    // first letter; "Red" and "Yellow" start with neither 'P' nor 'T'.
    for (int i = 0; i < kPlaces; ++i) {
        const std::string n = std::to_string(i);
        for (const char* line : {"Plyr", "Team", "Red", "Yellow"}) {
            auto* text = new CTextObject(line + n, line + n, "mbRoman14", CColour(0x00000000u), CColour(0x00000000u),
                                         100, 100, 100, 30, false, "");
            text->SetStyle(2, false, false, false);
            m_DisciplinePopUp->AddChild(text);
            if (line[0] == 'P') m_OffenderNameTexts[i] = text;
            if (line[0] == 'T') m_OffenderTeamTexts[i] = text;
        }
    }

    m_ScorersPopUp->AddChild(new CStaticGraphic("gMFrame", "", 0, 0));
    m_ScorersPopUp->AddChild(new CSelectButton("gCloseDBut", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    struct ScorerLine {
        const char* prefix;
        const char* field;
    };
    // Each line pairs a widget name prefix, such as "Gl" giving "Gl0" to "Gl14", with the field
    // name passed to CTextData. Only the "Gt" total line is set to white.
    const ScorerLine kScorerLines[] = {{"GPlyr", "GPLAYER"}, {"GTeam", "GTEAM"}, {"Gl", "LG"}, {"Gc", "CUP"}, {"Gt", "TOT"}};
    for (int i = 0; i < kPlaces; ++i) {
        for (const ScorerLine& line : kScorerLines) {
            auto* text = new CTextData(line.prefix + std::to_string(i), line.field, line.field, "mbRoman14",
                                       CColour(0x00000000u));
            text->SetColour(CColour(std::string(line.prefix) == "Gt" ? 0xFFFFFFFFu : 0x00000000u));
            text->SetStyle(0, false, false, false);
            m_ScorersPopUp->AddChild(text);
            // Only the name and team lines are kept, as with the discipline pop-up.
            if (std::string(line.prefix) == "GPlyr") m_ScorerNameTexts[i] = text;
            if (std::string(line.prefix) == "GTeam") m_ScorerTeamTexts[i] = text;
        }
    }

    AddChild(m_DisciplinePopUp);
    AddChild(m_ScorersPopUp);

    // Added last and only if an object of that name is found; otherwise the screen has no shared
    // frame.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CTablesScreen::~CTablesScreen() = default;
