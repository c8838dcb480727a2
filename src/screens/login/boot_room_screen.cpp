/*
 * Builds the lobby's widget tree once, at construction, and fills the tables that name level and
 * division codes. Each panel is a popup holding its own children, and members keep pointers to the
 * parts that the other lobby files show, hide and refill. Widgets are added in drawing order, with
 * the help bubble and the pointer added last. The game-server globals are defined here and are set
 * when a redirect arrives.
 */
#include "screens/login/boot_room_screen.h"

#include "platform/font.h"
#include "platform/settings.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

// Level codes to display names. Each constructor writes the same six keys again, so building the
// screen twice leaves the tables unchanged.
std::map<std::string, std::string> g_LevelNames;
std::map<std::string, std::string> g_DivisionNames;
// These stay empty until a redirect arrives. Reconnect connects with them, parsing the port with
// StringToInt.
std::string g_GameServerHost;
std::string g_GameServerPort;
std::string g_GameServerPass;

namespace {

constexpr CColour kClear(0x00000000u);
constexpr CColour kHeaderBack(0x864B55AFu);
constexpr CColour kWhite(0xFFFFFFFFu);

// All info texts share one font, one colour pair and one starting box; only their names tell them
// apart for SendEvent.
CTextObject* InfoText(const std::string& name, const std::string& text = "")
{
    return new CTextObject(name, text, "mbRoman16", kHeaderBack, kWhite, 100, 100, 100, 30, false, "");
}

// Help text is set only when one is given.
CSelectButton* Button(const std::string& name, const std::string& caption, const std::string& help = "",
                      const char* font = "mbRoman14")
{
    auto* button = new CSelectButton(name, caption, GetFont(font), 400, 300, "generic\\nographic");
    if (!help.empty()) button->SetHelpText(help);
    return button;
}

// Cyclers are created with no entries and with the given help text.
CListButton* Cycler(const std::string& name, const std::string& help)
{
    auto* cycler = new CListButton(name, "", "training");
    cycler->SetHelpText(help);
    return cycler;
}

} // namespace

CBootRoomScreen::CBootRoomScreen() : CScreen("BootRoomScr")
{
    const std::pair<const char*, const char*> levels[] = {
        {"10", "Gold"},      {"11", "Silver I"},   {"12", "Silver I I"},
        {"13", "Bronze I"},  {"14", "Bronze I I"}, {"15", "Bronze I I I"},
    };
    // Codes are map keys, so a repeated code would keep the later name.
    for (const auto& [code, name] : levels) g_LevelNames[code] = name;
    const std::pair<const char*, const char*> divisions[] = {
        {"DP", "Premier Division"}, {"D1", "Division 1"}, {"D2", "Division 2"},
        {"D3", "Division 3"},       {"DC", "Conference Division"},
    };
    for (const auto& [code, name] : divisions) g_DivisionNames[code] = name;
    BuildWidgets();
}

CBootRoomScreen::~CBootRoomScreen() = default;

void CBootRoomScreen::BuildWidgets()
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("QozBar", "", 0, 0));
    AddChild(new CTextData("Welcome", "WELCOME", "Welcome", "mbRoman18", kClear));
    AddChild(InfoText("CManH"));

    m_SideScaff = new CPopUp("SideScaff");
    m_SideScaff->AddChild(new CStaticGraphic("SideScaffL", "", 0, 0));
    m_SideScaff->AddChild(new CStaticGraphic("SideScaffR", "", 0, 0));
    AddChild(m_SideScaff);

    // Built here, added last but the pointer, so that the bubble covers everything else.
    m_Help = new CPopUp("Help");
    m_Help->AddChild(new CStaticGraphic("Mbar", "", 0, 0));
    m_HelpText = new CListBox("Text", "", 1, kClear);
    m_Help->AddChild(m_HelpText);

    // g_Model chooses between two movie paths.
    m_FirstVid = new CVideoObject("FirstVid", g_Model == 2 ? "lomovies\\tawd-cutup.bik" : "movies\\tawd-cutup.bik",
                                  true, true, false);
    AddChild(m_FirstVid);
    m_PlayBut = Button("PlayBut", "PLAY THE GAME");
    AddChild(m_PlayBut);
    m_FindBut = Button("FindBut", "FIND A NEW CLUB");
    AddChild(m_FindBut);
    m_AccountBut = Button("AccountBut", "MY ACCOUNT", "View your account details");
    AddChild(m_AccountBut);

    m_LogoPopUp = new CPopUp("LogoPopUp");
    m_LogoPopUp->AddChild(new CStaticGraphic("LogoPic", "", 0, 0));
    AddChild(m_LogoPopUp);

    m_SearchPopUp = new CPopUp("SearchPopUp");
    m_SearchPopUp->AddChild(new CStaticGraphic("SearchBox", "", 0, 0));
    m_SLbut = Cycler("SLbut", "Select game level (Default is Bronze III)");
    m_SearchPopUp->AddChild(m_SLbut);
    m_WorldTxt = new CTextObject("WorldTxt", "", "mbRoman14", kClear, kWhite, 178, 139, 190, 12, true, "");
    m_WorldTxt->SetHelpText("Enter the name of the world you want to join (if known)");
    m_SearchPopUp->AddChild(m_WorldTxt);
    m_STbut = Cycler("STbut", "Select a time period for your fixtures to be played");
    m_SearchPopUp->AddChild(m_STbut);
    m_SDbut = Cycler("SDbut", "Select a division to search within");
    m_SearchPopUp->AddChild(m_SDbut);
    m_SNearestTeamTxt = InfoText("SNearestTeamTxt");
    m_SearchPopUp->AddChild(m_SNearestTeamTxt);
    m_STeamTxt = new CTextObject("STeamTxt", "", "mbRoman14", kClear, kWhite, 178, 229, 190, 12, true, "");
    m_STeamTxt->SetHelpText("Enter the name of the club you want to manage");
    m_SearchPopUp->AddChild(m_STeamTxt);
    m_SearchBut = Button("SearchBut", "SEARCH", "Begin search");
    m_SearchPopUp->AddChild(m_SearchBut);
    AddChild(m_SearchPopUp);

    m_ResultsPopUp = new CPopUp("ResultsPopUp");
    m_ResultsPopUp->AddChild(new CStaticGraphic("ResultsBox", "", 0, 0));
    // The 5 matches the five cells of each notice row that AddBootRoomNoticeRow adds.
    m_Available = new CListBox("Available", "", 5, kClear);
    m_ResultsPopUp->AddChild(m_Available);
    AddChild(m_ResultsPopUp);

    m_InfoPopUp = new CPopUp("InfoPopUp");
    m_InfoPopUp->AddChild(new CStaticGraphic("InfoBox", "", 0, 0));
    m_InfoPopUp->AddChild(Button("IAcceptBut", ""));
    m_InfoPopUp->AddChild(Button("ICancelBut", ""));
    // These names are the targets that OpenClubInfo fills.
    for (const char* name : {"ITeamTxt", "IWorldTxt", "IDivisionTxt", "IPositionTxt", "IBudgetTxt"})
        m_InfoPopUp->AddChild(InfoText(name));
    AddChild(m_InfoPopUp);

    m_BackBut = Button("BackBut", "BACK", "Return to the previous screen ");
    AddChild(m_BackBut);
    AddChild(Button("QuitBut", "QUIT", "Leave the game"));

    // One box serves the message of the day, play and join results and the manager status. Its OK
    // button is hidden while a wait is open.
    m_MotD = new CPopUp("MotD");
    m_MotD->AddChild(new CStaticGraphic("MotDBox", "", 0, 0));
    m_MotD->AddChild(InfoText("MotdBoxName", "Message of the Day"));
    m_MotD->AddChild(new CStaticGraphic("MotDSbar", "", 0, 0));
    m_MotDList = new CListBox("MotDList", "", 1, kClear);
    m_MotD->AddChild(m_MotDList);
    // The scroll button drives m_MotDList.
    m_MotD->AddChild(new CScrollListBox("MotDScrlBut", m_MotDList));
    m_MotDOkBut = new CSelectButton("MotDOkBut", "", GetFont("mbRoman18"), 0, 0, "generic\\nographic");
    m_MotD->AddChild(m_MotDOkBut);
    AddChild(m_MotD);

    // The bubble is added after every panel so it draws over them, and the cursor is added after
    // the bubble.
    AddChild(m_Help);
    AddChild(new CCursor("SDCursor", "generic\\hand_cursor"));

    // Selection 0 is the first level code. For calendars and divisions, 0 means no filter (see
    // SendClubSearch).
    m_SLbut->SetSelection(0);
    m_STbut->SetSelection(0);
    m_SDbut->SetSelection(0);
    // The world name may be up to 20 characters and the club name up to 32.
    m_WorldTxt->SetInputLimits(20, false);
    m_STeamTxt->SetInputLimits(32, false);
}
