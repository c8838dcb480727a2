/*
 * Builds the find-player screen once: static frames, the scout and search buttons, the range
 * labels, one caption and one drop-down per criterion of kCriteriaTable, the name box, and the
 * result list with its scroll bar, note and eight column buttons. Each criterion's request value
 * is kept in m_CriterionValues at the table's index, and is first set here from the drop-downs'
 * initial selections. Value maps a request key back to that entry. Show clears only the typed name
 * and starts name entry, so the criteria, rows and sort state stay from one visit to the next.
 */
#include "screens/club/find_player_screen.h"

#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Translucent blue behind the criteria's captions.
constexpr uint32_t kCaptionBack = 0x864B55AFu;

// Shared by the ATT_MIN and SKILL_MIN drop-downs: ten pairs whose label and code are the same
// number, 0 to 90.
const char* const kMinimum10 = "0,0,10,10,20,20,30,30,40,40,50,50,60,60,70,70,80,80,90,90";

// One row of kCriteriaTable. In options a shown label alternates with the code sent under key, so
// pair n's code is token 2n+1.
struct Criterion {
    const char* button;
    const char* key;
    const char* captionName;
    const char* caption;
    int pair;  // selected at construction
    const char* help;  // none for nullptr
    const char* options;
};

// In criterion order: the drop-downs' names, request keys, captions, first choices, help
// texts and option lists (label, code, label, code, ...).
const Criterion kCriteriaTable[CFindPScreen::kCriteria] = {
    {"NatBut", "NATIONALITY", "NatTxt", "Nationality", 0, "Search for a player from the by nationality ",
     "eu only,EU,any,ANY"},
    {"PosBut", "POSITION", "PosTxt", "Position", 0, "Search for a player in a set playing position",
     "any,ANY,gk,GK,lb,LB,lwb,LWB,rwb,RWB,rb,RB,cd,CD,dm,DM,cm,CM,rm,RM,lm,LM,am,AM,st,ST"},
    {"AttrBut", "ATT_NAME", "AttrTxt", "Attribute", 0, "Search for a player by setting a certain attribute",
     "any,ANY,strength,STRENGTH,stamina,STAMINA,commitment,COMMITMENT,passing,PASSING,tackling,TACKLING,heading,"
     "HEADING,shooting,SHOOTING,dribbling,DRIBBLING,shotstopping,SHOTSTOPPING,positioning,POSITIONING,crosses,"
     "CROSSES,setplays,SETPLAYS"},
    {"AttrAboveBut", "ATT_MIN", "AttrAboveTxt", "Above", 0,
     "Set the minimum level of the attribute you are searching for", kMinimum10},
    {"AgeBelowBut", "AGE_MAX", "AgeBelowTxt", "Below", 6, "Set the maximum age of a player to search for",
     "22,22,24,24,26,26,28,28,30,30,32,32,35,35"},
    {"AgeAboveBut", "AGE_MIN", "AgeAboveTxt", "Above", 0, "Set the minimum age of a player to search for",
     "16,16,18,18,21,21,23,23,25,25,27,27,29,29"},
    {"SkillBelowBut", "SKILL_MAX", "SkillBelowTxt", "Below", 9, "Set the maximum skill level for your player search",
     "10,10,20,20,30,30,40,40,50,50,60,60,70,70,80,80,90,90,100,100"},
    {"SkillAboveBut", "SKILL_MIN", "SkillAboveTxt", "Above", 0, "Set the minimum skill level for your player search ",
     kMinimum10},
    {"ValueBelowBut", "VALUE_MAX", "ValueBelowTxt", "Below", 10, "Set the maximum value for your player search",
     "10K,10,50K,50,100K,100,250K,250,500K,500,1M,1000,5M,5000,10M,10000,15M,15000,25M,25000,50M,50000"},
    {"ValueAboveBut", "VALUE_MIN", "ValueAboveTxt", "Above", 0, "Set the minimum value for your player search",
     "free,0,0M,0,1M,1000,3M,3000,5M,5000,10M,10000"},
    {"StaBut", "STATUS", "StaTxt", "Status", 0, nullptr,
     "out of contract,OOC,unlisted,UNLISTED,transfer listed,LISTED,available,AVAILABLE,all,ANY"},
};

// The captions are built in this order, the status first.
const int kCaptionOrder[CFindPScreen::kCriteria] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Makes a white caption for one range row, drawn at x 280 and the given height over the findplayer
// data6 picture. The constructor places age, skill and value at 110, 162 and 215.
CGraphicText* RangeLabel(const char* name, const char* text, int y)
{
    auto* label = new CGraphicText(name, text, GetFont("mbRoman14"), 280, y, 2);
    label->SetGraphic("findplayer\\data6");
    label->SetTextColour(CColour(kWhite), false);
    return label;
}

} // namespace

CFindPScreen::CFindPScreen() : CScreen("FPlyrScr")
{
    for (const char* name : {"Background", "TitleBox", "Main_Box", "SearchBox", "ScoutBox", "Scrollbar"})
        AddChild(new CStaticGraphic(name, "", 0, 0));

    auto* scout = new CSelectButton("ScoutBut", "scout", GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    scout->SetHelpText("Start searching based on your selection criteria");
    AddChild(scout);
    auto* search = new CSelectButton("SearchBut", "search", GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    search->SetHelpText("Start searching for a named player");
    AddChild(search);
    AddChild(RangeLabel("Age", "age", 110));
    AddChild(RangeLabel("Skill", "skill", 162));
    AddChild(RangeLabel("Value", "value", 215));

    // Captions are taken from the table through kCaptionOrder, so the status caption is the first
    // one added.
    for (int index : kCaptionOrder) {
        const Criterion& c = kCriteriaTable[index];
        AddChild(new CTextObject(c.captionName, c.caption, "mbRoman16", CColour(kCaptionBack), CColour(kWhite), 100,
                                 100, 100, 30, false, ""));
    }

    // The drop-downs follow the table order instead, so m_CriterionButtons, m_CriterionNames,
    // m_CriterionOptions and m_CriterionValues all share kCriteriaTable's index.
    for (int i = 0; i < kCriteria; ++i) {
        const Criterion& c = kCriteriaTable[i];
        m_CriterionNames[i] = c.button;
        m_CriterionOptions[i] = c.options;
        m_CriterionButtons[i] = new CListButton(c.button, c.options, "training");
        if (c.help != nullptr) m_CriterionButtons[i]->SetHelpText(c.help);
        AddChild(m_CriterionButtons[i]);
    }

    // Typed player names go here, and input is limited to 24 characters.
    m_NameBox = new CTextObject("Name", " ", "mbRoman14", CColour(0x00000000u), CColour(0xFF000000u), 7, 489, 270, 20,
                                true, "");
    m_NameBox->SetInputLimits(24, false);
    AddChild(m_NameBox);

    m_Results = new CListBox("Results", "", kColumns, CColour(0x80FFFFFFu));
    AddChild(new CScrollListBox("Scrl", m_Results));
    AddChild(m_Results);
    // The note is tied to the result list and has one text for an empty list and one for offline
    // use.
    AddChild(new CListNote("ResultsNote", m_Results, "Choose what to look for above and press SEARCH",
                           "Player searches need a connection: you are working offline", CColour(0xFF102040u)));
    // The column buttons are named But0 to But7, in the order AddFindPlayerRow adds cells. Show
    // relabels But5, which is the attribute column.
    for (int k = 0; k < kColumns; ++k)
        AddChild(new CSelectButton("But" + IntToString(k), "", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));

    // The drop-downs' own announcements go to the screen current at start-up, so the values
    // are taken from the selections directly.
    for (int i = 0; i < kCriteria; ++i) {
        // Only nonzero first choices need setting. Each value is then the code half of the
        // selected pair: AgeBelowBut at pair 6 reads token 13 of its list, 35; SkillBelowBut at 9
        // reads token 19, 100; ValueBelowBut at 10 reads token 21, 50000. A criterion at pair 0
        // reads token 1, such as EU for nationality.
        if (kCriteriaTable[i].pair != 0) m_CriterionButtons[i]->SetSelection(kCriteriaTable[i].pair);
        m_CriterionValues[i] =
            CTokenizer(m_CriterionOptions[i], ",").TokenAt(2 * m_CriterionButtons[i]->GetSelection() + 1);
    }

    // The shared frame, if found, is added after every other child.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

// The widgets belong to the screen's tree, which lives until the process ends.
CFindPScreen::~CFindPScreen() = default;

void CFindPScreen::Show()
{
    // The base Show runs first. The name then starts empty on every visit: it is pushed to the box
    // by an event before editing begins.
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");
    m_TypedName.clear();
    SendEvent("Name", "ChangeText=" + m_TypedName);
    SendEvent("But5", "ChangeText=ATTRIBUTE");
    m_NameBox->BeginEdit(true);
}

// Searches the table's request keys in order. A key that matches none returns a reference to a
// function-local static empty string, which stays valid for the program's lifetime.
const std::string& CFindPScreen::Value(const char* key) const
{
    for (int i = 0; i < kCriteria; ++i)
        if (std::string(kCriteriaTable[i].key) == key) return m_CriterionValues[i];
    static const std::string none;
    return none;
}
