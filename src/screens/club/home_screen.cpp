/*
 * Builds the home screen's object tree once, in the constructor. It adds the backgrounds and
 * headers, the transfer and history buttons, the sixteen panel fields, the directory list with its
 * scroll bar, header graphics and input, and four pop-ups. Each pop-up gets its box, a close
 * button and either the history cells or one or two list boxes, each list with a scroll bar and a
 * note. Only then are the pop-ups added to the screen. The panel fields' key and field pairs match
 * the targets and field names of the events that Show and SendPanelNumbers send. The shared frame
 * "CommonScr" is added last, and only when it is found.
 */
#include "screens/club/home_screen.h"

#include "platform/font.h"
#include "platform/tokenizer.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"


namespace {

// Ink colours for the panel fields; kLightBlue is also the back colour of the transfer and bid
// lists.
const CColour kPanelBlue(0x864B55AFu);
const CColour kLightBlue(0x865F69E1u);

// One panel text: the object's name, the key and field handed to CTextData, and whether it takes
// the lighter ink.
struct PanelField {
    const char* name;
    const char* key;
    const char* field;
    bool light;
};

// Eight fields for the manager, six for the club and two for the stadium.
const PanelField kPanelFields[16] = {
    {"Name", "MANAGER", "POINTS", false},        {"Grp", "MANAGER", "WORLD", false},
    {"Plyd", "MANAGER", "PLAYED", false},        {"Won", "MANAGER", "WON", true},
    {"Lst", "MANAGER", "LOST", false},           {"Drwn", "MANAGER", "DRAWN", true},
    {"For", "MANAGER", "FOR", false},            {"Agnst", "MANAGER", "AGAINST", true},
    {"Chr", "TEAM", "CHAIRMAN", false},          {"Div", "TEAM", "DIVISION", false},
    {"CBud", "TEAM", "TRANSFER_BUDGET", false},  {"SBud", "TEAM", "INITIAL_BUDGET", false},
    {"HIn", "TEAM", "HIGHEST_IN", false},        {"HOut", "TEAM", "HIGHEST_OUT", false},
    {"Stad", "STADIUM", "NAME", false},          {"GrndC", "STADIUM", "CAPACITY", false},
};

// Every button gets the same font and the "generic\nographic" picture; help text is set only when
// one is given, so an empty string leaves the button without any.
CSelectButton* MakeButton(const std::string& name, const std::string& caption,
                          const std::string& help)
{
    auto* button = new CSelectButton(name, caption, GetFont("mbRoman14"), 400, 300,
                                     "generic\\nographic");
    if (!help.empty()) button->SetHelpText(help);
    return button;
}

// Adds the list, a scroll bar tied to it and a note to the parent, in that order, and returns the
// list. The note is named after the list plus "Note" (e.g. "TransInList" gives "TransInListNote")
// and is given "None" and an offline text.
CListBox* AddList(CScreenObject* parent, const std::string& name, const std::string& barName,
                  int columns)
{
    auto* list = new CListBox(name, "", columns, kLightBlue);
    parent->AddChild(list);
    parent->AddChild(new CScrollListBox(barName, list));
    parent->AddChild(new CListNote(name + "Note", list, "None", "Not available while working offline",
                                   CColour(0xFF102040u)));
    return list;
}

} // namespace

// Each cell's text starts as its own name, e.g. "No League Data0", until OpenHistory blanks it or
// TakeHistory fills it.
const char* const CHomeScreen::kHistoryColumns[5] = {"No League Data", "No FA Cup Data",
                                                     "No League Cup Data", "No UEFA Cup Data",
                                                     "No Champ League Data"};

// The four pop-ups are made first and filled further down; each is added to the screen only after
// all of the screen's own children.
CHomeScreen::CHomeScreen() : CScreen("HomeScr")
{
    m_HistoryPopUp = new CPopUp("HistoryPopUp");
    m_TransInPopUp = new CPopUp("TransIPopUp");
    m_TransOutPopUp = new CPopUp("TransOPopUp");
    m_PendingPopUp = new CPopUp("TransPPopUp");

    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    for (const char* header : {"ManagerH", "RatingH", "NewH", "GroupH"})
        AddChild(new CStaticGraphic(header, "", 0, 0));
    AddChild(MakeButton("TransinBut", " ", "Remind yourself who you spent your money on "));
    AddChild(MakeButton("TransoutBut", " ", "Check up who you sold and for what"));
    AddChild(MakeButton("TranspendingBut", " ", "Check up on current transfers"));
    AddChild(MakeButton("HistoryBut", " ", ""));
    for (const PanelField& panel : kPanelFields)
        AddChild(new CTextData(panel.name, panel.key, panel.field, "mbRoman14",
                               panel.light ? kLightBlue : kPanelBlue));
    AddChild(new CStaticGraphic("RBar", "", 0, 0));
    // Four columns a row, matching the four objects AddDirectoryRow adds: shirt, name and club,
    // mail icon and call icon.
    m_OnlineList = new CListBox("OnlineList", "", 4, CColour(0x80FFFFFFu));
    AddChild(m_OnlineList);
    AddChild(new CScrollListBox("OnlineScrl", m_OnlineList));
    AddChild(new CStaticGraphic("LBoxL", "", 0, 0));
    m_LBoxBot = new CStaticGraphic("LBoxBot", "", 0, 0);
    AddChild(m_LBoxBot);
    m_Top = new CStaticGraphic("Top", "", 0, 0);
    AddChild(m_Top);
    m_TopBut = MakeButton("Topbut", " ",
                          "Change from listing all managers in your world to just those online.");
    AddChild(m_TopBut);
    m_Input = new CTextObject("Input", "", "mbRoman16", kPanelBlue, CColour(0x00000000u), 100,
                              100, 100, 30, true, "");
    m_Input->SetInputLimits(60, false);
    AddChild(m_Input);

    m_HistoryPopUp->AddChild(new CStaticGraphic("HistoryBox", "", 0, 0));
    m_HistoryPopUp->AddChild(MakeButton("HistoryClose", "", ""));
    // 4 rows by 5 columns give 20 cells, each named as kHistoryColumns describes.
    for (int row = 0; row < 4; ++row) {
        for (const char* column : kHistoryColumns) {
            const std::string name = column + IntToString(row);
            m_HistoryPopUp->AddChild(new CTextObject(name, name, "mbRoman14",
                                                     CColour(0x00000000u), CColour(0xFFFFFFFFu),
                                                     100, 100, 100, 30, false, ""));
        }
    }

    // Over the rows of the history box, which has no place in the layout of its own.
    m_HistoryNote = new CTextObject("HistoryNote", "", "mbRoman16", CColour(0x00000000u), CColour(0xFFFFFFFFu), 30,
                                    250, 740, 30, false, "");
    m_HistoryNote->SetStyle(2, true, false, false);
    m_HistoryPopUp->AddChild(m_HistoryNote);

    m_TransInPopUp->AddChild(new CStaticGraphic("TransIBox", "", 0, 0));
    m_TransInPopUp->AddChild(MakeButton("TransinClose", "", ""));
    // Transfer lists take 3 cells a row: player, club and value.
    m_TransInList = AddList(m_TransInPopUp, "TransInList", "TransInlist", 3);

    m_TransOutPopUp->AddChild(new CStaticGraphic("TransOBox", "", 0, 0));
    m_TransOutPopUp->AddChild(MakeButton("TransoutClose", "", ""));
    m_TransOutList = AddList(m_TransOutPopUp, "TransOutList", "TransOutlist", 3);

    m_PendingPopUp->AddChild(new CStaticGraphic("TransPBox", "", 0, 0));
    m_PendingPopUp->AddChild(MakeButton("TranspendingClose", "", ""));
    // Bid lists take 5 cells a row: player, club, status, value and either a CANCEL button or a
    // blank filler.
    m_PendingInList = AddList(m_PendingPopUp, "TransPendingInList", "TransPendingInlist", 5);
    m_PendingOutList = AddList(m_PendingPopUp, "TransPendingOutList", "TransPendingOutlist", 5);

    AddChild(m_HistoryPopUp);
    AddChild(m_TransInPopUp);
    AddChild(m_TransOutPopUp);
    AddChild(m_PendingPopUp);
    // Added only when found, as the screen's last child.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CHomeScreen::~CHomeScreen() = default;
