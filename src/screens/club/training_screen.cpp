/*
 * Builds the training screen and fills its player rows. The constructor creates five tabs and, for
 * each group, a panel with its own list and scroll bar, then the undo and submit buttons and the
 * two popups. Show drops pending edits and opens group 0. FillRows rebuilds the current group's
 * list from the club record, one row of six cells and a training cycler per player. The option
 * strings give each position code a comma list of label and code pairs; OptionsFor picks a list
 * and GetTrainingOptions finds a code's pair index in it.
 */
#include "screens/club/training_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <vector>

// Labels and codes alternate, and GetTrainingOptions counts pairs, so they must stay paired. In
// this list "RE" is pair 2, after "NO" (0) and "GE" (1).
const std::string g_TrainingOptionsGK =
    "no-training,NO,general,GE,fitness,RE,positioning,HA,shot-stopping,AW,crosses,AG";
const std::string g_TrainingOptionsSW =
    "no-training,NO,general,GE,fitness,RE,strength,ST,tackling,TA,heading,HE";
const std::string g_TrainingOptionsLWB = g_TrainingOptionsSW;
const std::string g_TrainingOptionsRWB = g_TrainingOptionsSW;
const std::string g_TrainingOptionsCD = g_TrainingOptionsSW;
const std::string g_TrainingOptionsLB = g_TrainingOptionsSW;
const std::string g_TrainingOptionsRB = g_TrainingOptionsSW;
const std::string g_TrainingOptionsAM =
    "no-training,NO,general,GE,fitness,RE,awareness,AW,dribbling,CO,tackling,TA,passing,PA";
const std::string g_TrainingOptionsRM = g_TrainingOptionsAM;
const std::string g_TrainingOptionsCM = g_TrainingOptionsAM;
const std::string g_TrainingOptionsDM = g_TrainingOptionsAM;
const std::string g_TrainingOptionsLM = g_TrainingOptionsAM;
const std::string g_TrainingOptionsST =
    "no-training,NO,general,GE,fitness,RE,dribbling,CO,shooting,SH,heading,HE";

namespace {

struct Tab {
    const char* name;
    const char* caption;
    const char* help;
};
// The index is the group. Group 1 shows the "goalkeepers" caption and filters by kGroupCodes[0],
// whatever the tab's name says.
const Tab kTabs[CTrainingScreen::kGroups] = {
    {"SquadTab", "squad", "View and train your entire squad of players"},
    {"AttackTab", "goalkeepers", "View and train your goalkeepers"},
    {"MidfieldTab", "defenders", "View and train your defenders"},
    {"DefenceTab", "midfielders", "View and train your midfield players"},
    {"GoalkeeperTab", "attackers", "View and train your attacking players"},
};

// The position codes of groups 1 to 4.
const std::vector<std::vector<const char*>> kGroupCodes = {
    {"GK"}, {"SW", "LWB", "RWB", "CD", "LB", "RB"}, {"AM", "RM", "CM", "DM", "LM"}, {"ST"}};

// Opaque black: a colour of 0 would leave the glyphs transparent.
constexpr uint32_t kBlack = 0xFF000000u;

std::string FirstWord(const std::string& text)
{
    return CTokenizer(text, " ").FirstToken();
}

// These buttons start at 400,300, unlike the team_boxes helper, which places them at 0,0.
CSelectButton* MakeButton(const std::string& name, const std::string& caption, const char* font)
{
    return new CSelectButton(name, caption, GetFont(font), 400, 300, "generic\\nographic");
}

} // namespace

CTrainingScreen::CTrainingScreen() : CScreen("TrainingScr")
{
    for (const char* name : {"Background", "TitleBox", "join"})
        AddChild(new CStaticGraphic(name, "", 0, 0));
    for (const Tab& tab : kTabs) {
        auto* button = new CTabButtonA(tab.name, "GroupTab", tab.caption, GetFont("mbRoman16"),
                                       400, 300);
        button->SetHelpText(tab.help);
        // Keeps the first tab, the squad tab, which Show selects.
        if (m_SquadTab == nullptr) m_SquadTab = button;
        AddChild(button);
    }
    for (int g = 0; g < kGroups; ++g) {
        // Every name in a group's panel ends in the group number, for example "PopUp0", "GroupLB0"
        // and "Scrl0", so each panel matches its own layout entries.
        const std::string n = IntToString(g);
        m_Panels[g] = new CPopUp("PopUp" + n);
        for (const char* part : {"LBoxL", "LBoxBot", "Top", "RBar"})
            m_Panels[g]->AddChild(new CStaticGraphic(part + n, "", 0, 0));
        m_Lists[g] = new CListBox("GroupLB" + n, "", 7, CColour(0x80FFFFFFu));
        m_Panels[g]->AddChild(m_Lists[g]);
        m_Panels[g]->AddChild(new CScrollListBox("Scrl" + n, m_Lists[g]));
        AddChild(m_Panels[g]);
    }
    auto* undo = MakeButton("UndoBut", "undo", "mbRoman16");
    undo->SetHelpText("Undo the changes that you have just made");
    AddChild(undo);
    auto* submit = MakeButton("SubmitBut", "submit", "mbRoman16");
    submit->SetHelpText("Send your team selection to the server");
    AddChild(submit);

    m_Submitted = new CPopUp("teamsubmitted");
    m_Submitted->AddChild(new CStaticGraphic("Sbox", "", 0, 0));
    m_Submitted->AddChild(MakeButton("ButOkS", " ", "mbRoman14"));
    AddChild(m_Submitted);
    m_Change = new CPopUp("teamchange");
    m_Change->AddChild(new CStaticGraphic("Mbox", "", 0, 0));
    m_Change->AddChild(MakeButton("ButOk", " ", "mbRoman14"));
    m_Change->AddChild(MakeButton("ButCancel", " ", "mbRoman14"));
    AddChild(m_Change);
    // The shared frame is added last, and only when FindObject finds it.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CTrainingScreen::~CTrainingScreen() = default;

// Matches by substring in table order, so the first code found in the word wins. Any word matching
// none of them, an empty word included, gets the striker list.
const std::string& CTrainingScreen::OptionsFor(const std::string& word)
{
    static const std::pair<const char*, const std::string*> kLists[] = {
        {"GK", &g_TrainingOptionsGK}, {"SW", &g_TrainingOptionsSW}, {"LWB", &g_TrainingOptionsLWB},
        {"RWB", &g_TrainingOptionsRWB}, {"CD", &g_TrainingOptionsCD}, {"LB", &g_TrainingOptionsLB},
        {"RB", &g_TrainingOptionsRB}, {"AM", &g_TrainingOptionsAM}, {"RM", &g_TrainingOptionsRM},
        {"CM", &g_TrainingOptionsCM}, {"DM", &g_TrainingOptionsDM}, {"LM", &g_TrainingOptionsLM},
    };
    for (const auto& [code, list] : kLists)
        if (word.find(code) != std::string::npos) return *list;
    return g_TrainingOptionsST;
}

bool CTrainingScreen::PlayerInGroup(std::string position) const
{
    // Group 0, and any group outside 1 to 4, admits every player. Other groups match by substring,
    // like OptionsFor.
    if (m_Group <= 0 || m_Group >= kGroups) return true;
    const std::string word = FirstWord(position);
    for (const char* code : kGroupCodes[static_cast<size_t>(m_Group - 1)])
        if (word.find(code) != std::string::npos) return true;
    return false;
}

// Example: code "RE" with position "GK" gives pair 2. A code not in the GK list gives 6, because
// its 12 tokens make 6 pairs.
int CTrainingScreen::GetTrainingOptions(std::string code, std::string position)
{
    CTokenizer options(OptionsFor(FirstWord(position)), ",");
    const int pairs = options.CountTokens() / 2;
    for (int pair = 0; pair < pairs; ++pair)
        if (options.TokenAt(2 * pair + 1) == code) return pair;
    return pairs;
}

void CTrainingScreen::DeleteRows(CListBox* list)
{
    // A cycler's arrows and label are its own children, which the list's deletion leaves.
    for (int i = 0; i < list->GetChildCount(); ++i) list->GetChild(i)->DeleteChildren();
    list->DeleteChildren();
}

// Each show drops pending edits and the changed flag, empties every panel's list, selects the
// squad tab and fills group 0. The two popups are hidden between DisableRedraw and EnableRedraw.
void CTrainingScreen::Show()
{
    CScreen::Show();
    ClearEdits();
    m_Changed = false;
    SendEvent("TimeChangeScreen", "");
    for (int g = 0; g < kGroups; ++g) {
        m_Panels[g]->HideAndRedraw();
        DeleteRows(m_Lists[g]);
    }
    m_SquadTab->Select();
    // Set after Select, so FillRows works on group 0.
    m_Group = 0;
    FillRows();
    DisableRedraw();
    m_Submitted->HideAndRedraw();
    m_Change->HideAndRedraw();
    EnableRedraw();
}

// Rebuilds only the list of m_Group, replacing any earlier rows.
void CTrainingScreen::FillRows()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CListBox* list = m_Lists[m_Group];
    DeleteRows(list);
    CTeamData* club = GetMyTeam();
    // Bounded: players whose records never come get no row instead of freezing the window.
    WaitForSquad(club);
    std::string players;
    {
        CRecordLock hold(*club);
        // PLAYERS is copied under the club lock and split afterwards. Each lookup below takes the
        // club lock again and releases it before the player's lock is taken.
        players = club->PLAYERS;
    }
    for (const std::string& id : SplitWords(players)) {
        CPlayerData* player = nullptr;
        {
            CRecordLock hold(*club);
            const auto found = club->Players.find(StringToInt(id));
            if (found == club->Players.end()) continue;
            player = found->second;
        }
        if (player == nullptr) continue;
        // Held for the rest of the iteration, so every field read for the row comes from one
        // locked record.
        CRecordLock hold(*player);
        if (!PlayerInGroup(player->POSITION)) continue;
        const std::string word = FirstWord(player->POSITION);
        struct Cell {
            std::string text;
            int justify;
            const char* picture;
            uint32_t colour;
        };
        // Six cells. Only the squad number is drawn in white, and only the name cell (index 1)
        // carries the "PLYR=" command.
        const Cell cells[6] = {
            {player->SQUAD_NUMBER, 2, "training\\data1", 0xFFFFFFFFu},
            {player->NAME, 0, "training\\data2", kBlack},
            {word, 2, "training\\data3", kBlack},
            {player->SKILL, 2, "training\\data4", kBlack},
            {player->CONDITION, 2, "training\\data5", kBlack},
            {player->FORM, 2, "training\\data6", kBlack},
        };
        // Cells are named by their texts; the position cell by the whole POSITION text.
        const std::string names[6] = {player->SQUAD_NUMBER, player->NAME, player->POSITION,
                                      player->SKILL,        player->CONDITION, player->FORM};
        for (int c = 0; c < 6; ++c) {
            auto* cell = new CGraphicText(names[c], cells[c].text, GetFont("mbRoman14"), 0, 0,
                                          cells[c].justify);
            cell->SetGraphic(cells[c].picture);
            cell->SetTextColour(CColour(cells[c].colour), false);
            if (c == 1) cell->SetCommandId("PLYR=" + player->ID);
            list->AddChild(cell);
        }
        // A pending edit shows instead of the stored code, so that a tab switch keeps it.
        std::string code = player->TRAINING;
        // Overwrites the stored code only when the user has a pending edit for this player.
        FindEdit(player->ID, code);
        const std::string& options = OptionsFor(word);
        // HandleEvent reads the player id back from this "Trning" name.
        auto* cycler = new CListButton("Trning" + player->ID, options, "training");
        list->AddChild(cycler);
        // The cycler starts at the pair index of the current code.
        cycler->SetOptions(options, GetTrainingOptions(code, player->POSITION));
    }
    // Laid out once, after all rows have been added.
    list->Arrange(0, 0);
    list->Redraw();
}
