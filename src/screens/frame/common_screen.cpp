/*
 * Builds the frame "CommonScr" around the in-game screens, all made once by the constructor: a
 * header with manager, club, shirts and time, the main buttons, news flash, fixture menu, chat
 * window and menu, information pop-ups, question boxes and a waiting box. Prepare and Show run on
 * entry into a screen. Both close the boxes of kClosedOnEntry, hide the menu's entries and set the
 * chat by whether a call is going on. Show then greys the buttons leading to the screen entered
 * and refills the header from the own manager and club records. CloseMenuAtOnce and
 * RollMenuUnderBoxes keep the menu's entries off boxes that ask for an answer.
 */
#include "screens/frame/common_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "screens/frame/frame_globals.h"
#include "screens/competition/fixture_menu.h"
#include "screens/competition/friendly_popup.h"
#include "screens/frame/chat.h"
#include "screens/frame/match_stats_popup.h"
#include "screens/frame/news_flash.h"
#include "screens/frame/player_stats_popup.h"
#include "screens/frame/show_player.h"
#include "screens/frame/view_club.h"
#include "screens/shared/shirt_picture.h"
#include "ui/data_text.h"
#include "ui/fe_graphic.h"
#include "ui/list_box.h"
#include "ui/menu_button.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

constexpr const char* kStandBy = "generic\\nographic";

CSelectButton* MakeButton(const std::string& name, const std::string& caption)
{
    return new CSelectButton(name, caption, GetFont("mbRoman14"), 400, 300, kStandBy);
}

CStaticGraphic* MakePanel(const std::string& name)
{
    return new CStaticGraphic(name, "", 400, 300);
}

CTextObject* MakeBoxText(const std::string& name, const std::string& text)
{
    return new CTextObject(name, text, "mbRoman16", CColour(0x00000000u), CColour(0xFFFFFFFFu), 0, 0, 180,
                           30, false, "");
}

// The boxes and pop-ups that every entry into an in-game screen closes, in closing order.
const char* const kClosedOnEntry[] = {
    "Help",    "OutboxPopup",       "Unpop",          "Un2pop",       "Start",       "Started",
    "ERROR_MESSAGE", "MatchInfoPopUpScr", "PlayerStatsScr", "QuitBoxPopup", "ShowPlayerScr", "ViewClubScr",
};

void HideAndRedrawNamed(CScreenObject* frame, const char* name)
{
    // Names not among the frame's children are skipped; a CDialogue is hidden through its own
    // HideAndRedraw, anything else through the base one.
    if (CScreenObject* object = frame->FindChild(name)) {
        if (auto* dialogue = dynamic_cast<CDialogue*>(object)) dialogue->HideAndRedraw();
        else object->HideAndRedraw();
    }
}

} // namespace

// Header, buttons and boxes are built in that order, so the children keep that order, and the
// cursor, added last, follows every box.
CCommonScreen::CCommonScreen() : CScreen("CommonScr")
{
    BuildHeader();
    BuildButtons();
    BuildBoxes();
    AddChild(new CCursor("SDCursor", "generic\\hand_cursor"));
    m_MailFlashTime = 0;
    m_MailFlashPhase = 1;
    m_LastMatchStarted = false;
    m_LastCountdown = 0;
}

CCommonScreen::~CCommonScreen() = default;

void CCommonScreen::BuildHeader()
{
    AddChild(MakePanel("QozBar"));
    AddChild(MakePanel("TeamHead"));
    AddChild(new CTextObject("CTeamH", "Team", "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100, 100,
                             100, 30, false, ""));
    AddChild(new CTextObject("CManH", "Manager", "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100,
                             100, 100, 30, false, ""));

    // The help bubble is made here but added over the other boxes later.
    m_HelpBox = new CPopUp("Help");
    m_HelpBox->AddChild(MakePanel("Mbar"));
    m_HelpText = new CListBox("Text", "", 1, CColour(0x00000000u));
    m_HelpBox->AddChild(m_HelpText);

    // ShowHeader gives both shirt buttons the own club's ID as their command.
    m_HomeShirt = MakeButton("CShrtH", "");
    AddChild(m_HomeShirt);
    m_AwayShirt = MakeButton("CShrtA", "");
    AddChild(m_AwayShirt);
    AddChild(new CTextData("TheTimeIs", "TIME", "TIME", "mbRoman16", CColour(0x00000000u)));
}

void CCommonScreen::BuildButtons()
{
    // The lambda adds the button before setting its help, and returns it so that the buttons the
    // frame greys later can be kept.
    auto add = [this](const char* name, const char* caption, const char* help) {
        CSelectButton* button = MakeButton(name, caption);
        AddChild(button);
        button->SetHelpText(help);
        return button;
    };
    add("QuitBut", "QUIT", "Leave the game");
    add("WebBut", "WEBSITE", "Visit the Tarnwick homepage");
    m_ChatButton = add("ChatBut", "CHAT", "Talk to other managers on-line");
    m_MailButton = add("MailBut", "MAIL", "Check your in-game email messages");
    m_StadiumButton = add("StadiumBut", "STADIUM", "Go to your next match");
    m_HomeButton = add("HomeBut", "HOME", "Go directly to your home screen");
    // The first in-game screen is the home screen.
    m_HomeButton->SetDisabled(true);

    AddChild(new CNewsFlash());
    m_FixtureMenu = new CFixtureMenu();
    AddChild(m_FixtureMenu);
    m_Chat = new CChat();
    AddChild(m_Chat);
    // After the chat window: the menu unrolls over the large chat box.
    m_Menu = new CMenuBut();
    AddChild(m_Menu);
    // Each pop-up from here on is one that RollMenuUnderBoxes checks; any of them being shown
    // rolls the menu up.
    m_MatchStats = new CMatchStatsPopUp();
    AddChild(m_MatchStats);
    m_PlayerStats = new CShowPlayerStats();
    AddChild(m_PlayerStats);
    m_ClubPopUp = new CViewClubScreen();
    AddChild(m_ClubPopUp);
    m_FriendlyPopUp = new CFriendlyPopup();
    AddChild(m_FriendlyPopUp);
    m_PlayerPopUp = new CShowPlayerScreen();
    AddChild(m_PlayerPopUp);
}

void CCommonScreen::BuildBoxes()
{
    m_UnavailableBox = new CPopUp("Unpop");
    m_UnavailableBox->AddChild(MakePanel("Unavailable"));
    m_UnavailableBox->AddChild(MakeButton("UNOK", "OK"));
    AddChild(m_UnavailableBox);

    m_NoDataBox = new CPopUp("Un2pop");
    m_NoDataBox->AddChild(MakePanel("NoData"));
    m_NoDataBox->AddChild(MakeButton("UNOK2", "OK"));
    AddChild(m_NoDataBox);

    m_OutboxBox = new CPopUp("OutboxPopup");
    m_OutboxBox->AddChild(MakePanel("Outbar"));
    m_OutText = new CTextListBox("OutText", "", 1, CColour(0x00000000u));
    m_OutboxBox->AddChild(m_OutText);
    m_OutboxBox->AddChild(MakeButton("CloseOutBut", " "));
    CSelectButton* send = MakeButton("SendOutBut", "SEND");
    m_OutboxBox->AddChild(send);
    send->SetHelpText("Send your message");
    AddChild(m_OutboxBox);

    m_StartBox = new CPopUp("Start");
    m_StartBox->AddChild(MakePanel("Startbar"));
    m_StartBox->AddChild(MakeBoxText("STARTTEXT", "STARTTEXT"));
    m_StartBox->AddChild(MakeButton("MSOK", "OK"));
    AddChild(m_StartBox);

    m_StartedBox = new CPopUp("Started");
    m_StartedBox->AddChild(MakePanel("Startedbar"));
    m_StartedBox->AddChild(MakeBoxText("STARTEDTEXT", "Match is Playing View Now?"));
    m_StartedBox->AddChild(MakeButton("MSYES", "YES"));
    m_StartedBox->AddChild(MakeButton("MSNO", "NO"));
    AddChild(m_StartedBox);

    m_QuitBox = new CPopUp("QuitBoxPopup");
    m_QuitBox->AddChild(MakePanel("QuitDBox"));
    m_QuitBox->AddChild(MakeButton("QuitToWinBut", "exit to windows"));
    m_QuitBox->AddChild(MakeButton("QuitToBootBut", "exit to bootroom"));
    m_QuitBox->AddChild(MakeButton("QuitCancelBut", "don't quit"));
    AddChild(m_QuitBox);

    // The help bubble made in BuildHeader is added only now, after the quit box and before the
    // error and wait boxes.
    AddChild(m_HelpBox);

    // A CDialogue with one OK button, which HideAndRedrawNamed hides through its own
    // HideAndRedraw.
    m_ErrorBox = new CDialogue("ERROR_MESSAGE", "", "ButOk=OK");
    AddChild(m_ErrorBox);

    m_WaitBox = new CPopUp("Wait");
    m_WaitBox->AddChild(MakePanel("Wbar"));
    // The ball picture is loaded into the shared g_WaitBallGraphic before the animated graphic
    // that shows it is made.
    g_WaitBallGraphic.Load("generic\\animball");
    m_WaitBox->AddChild(new CAnimGraphic("ConFootball", 0, 5, true));
    m_WaitText = new CListBox("WText", "", 1, CColour(0x00000000u));
    m_WaitBox->AddChild(m_WaitText);
    AddChild(m_WaitBox);
}

void CCommonScreen::Prepare()
{
    CScreenObject::Prepare(); // the frame's layout is read once at start-up, never here
    // Redraw stays off from here until the last step of Prepare.
    DisableRedraw();
    // A zero size keeps the frame itself from being hit, as OnMouseMove relies on.
    m_Width = 0;
    m_Height = 0;
    g_WaitAnimRunning = 0;
    g_HelpOpen = false;
    g_HelpTimer = 0;
    // Each box of kClosedOnEntry is hidden in listed order; the menu's entries and the friendly
    // pop-up, which the list leaves out, close next.
    for (const char* name : kClosedOnEntry) HideAndRedrawNamed(this, name);
    m_Menu->HideItems();
    m_FriendlyPopUp->HideAndRedraw();
    // The screen being entered is not shown yet, so it would pass no event down: these go
    // straight to the frame's children.
    TellChildren("FixtureMenu", "Off");
    TellChildren("MailBut", "ChangeGraphic=generic\\MainMenuButton");
    // During a call the chat, its label and the ringing are left as they are; only without a
    // partner are they reset and the chat closed.
    if (g_CallPartner.empty()) {
        TellChildren("Chat", "Multi");
        g_CallRinging = 0;
        TellChildren("ComChat", "Off");
    }
    EnableRedraw();
}

void CCommonScreen::TellChildren(const std::string& target, const std::string& message)
{
    ForEachChild([&](CScreenObject* child) { child->HandleEvent(target, message); });
}

// Greying paints all three colours grey and disables the button; ungreying restores the normal
// colours and enables it, so one call serves both ways.
void CCommonScreen::SetButtonGreyed(CSelectButton* button, bool greyed)
{
    if (greyed) {
        button->SetColours(CColour(0xFF808080u), CColour(0xFF808080u), CColour(0xFF808080u));
    } else {
        button->SetColours(CColour(0x00000000u), CColour(0xFFFFFFFFu), CColour(0xFF808080u));
    }
    button->SetDisabled(greyed);
}

void CCommonScreen::Show()
{
    CScreen::Show();
    const std::string current = GetCurrentScreenName();
    g_CallRinging = 0;

    // The button that leads to the screen being entered is greyed: the mail button on "EmailScr",
    // the home button on "HomeScr", and the stadium button on the match screens and whenever
    // offline.
    SetButtonGreyed(m_MailButton, current == "EmailScr");
    SetButtonGreyed(m_StadiumButton, current == "HeadToHeadScr" || current == "MatchStatsScr" ||
                                         current == "HalfTimeScr" || current == "MatchDayScr" || g_OfflineMode);
    // Offline the chat button is greyed too; online its state stays as it stands.
    if (g_OfflineMode) SetButtonGreyed(m_ChatButton, true);
    SetButtonGreyed(m_HomeButton, current == "HomeScr");

    // Show repeats Prepare's closing, after emptying the frame's size and hiding the wait box,
    // which Prepare leaves alone.
    m_Width = 0;
    m_Height = 0;
    m_WaitBox->HideAndRedraw();
    DisableRedraw();
    for (const char* name : kClosedOnEntry) HideAndRedrawNamed(this, name);
    m_Menu->HideItems();
    m_FriendlyPopUp->HideAndRedraw();
    // Without a call the chat is closed and its labels set to Multi; during a call SETSTATE brings
    // back the box the user had, from the chat's own m_State.
    if (g_CallPartner.empty()) {
        SendEvent("ComChat", "Off");
        SendEvent("Chat", "Multi");
    } else {
        SendEvent("ComChat", "SETSTATE");
    }
    SendEvent("FixtureMenu", "Off");
    ShowHeader();
    EnableRedraw();
}

void CCommonScreen::ShowHeader()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    // The accessors wait a bounded time and give records of empty texts when nothing comes.
    CManagerData* manager = GetMyManager();
    // Each record's fields are copied under its lock and the events are sent only after unlocking,
    // so no event handling runs with a record locked.
    manager->Lock();
    const std::string managerName = manager->NAME;
    manager->Unlock();
    SendEvent("CManH", "ChangeText=Manager: " + managerName);

    CTeamData* club = GetMyTeam();
    club->Lock();
    const std::string clubName = club->NAME;
    const std::string nationality = club->NATIONALITY;
    m_HomeShirt->SetCommandId("TEAM=" + club->ID);
    m_AwayShirt->SetCommandId("TEAM=" + club->ID);
    club->Unlock();
    SendEvent("CTeamH", "ChangeText=" + clubName);

    // The two picture names are built from the same nationality and club name and differ only in
    // "_Home" or "_Away".
    SendEvent("CShrtH", "ChangeGraphic=" + ShirtPictureName(nationality, clubName, "_Home"));
    SendEvent("CShrtA", "ChangeGraphic=" + ShirtPictureName(nationality, clubName, "_Away"));
}

void CCommonScreen::OnMouseMove(int x, int y)
{
    CScreen::OnMouseMove(x, y);
    // The frame follows the pointer with no size, so it is never hit itself; its children
    // stay where they are.
    m_X = x;
    m_Y = y;
}

void CCommonScreen::OnKeyDown(int vk)
{
    // The screen that holds the frame has already sent the paging event.
    CScreenObject::OnKeyDown(vk);
}

// RollUp only starts the closing; the menu's Update is then called here until it leaves Closing,
// so every entry is gone before this returns.
void CCommonScreen::CloseMenuAtOnce()
{
    // A screen's own question is drawn under the frame: the entries go before it opens, not
    // one a frame, so that no entry ever covers it.
    m_Menu->RollUp();
    while (m_Menu->GetMenuState() == CMenuBut::Closing) m_Menu->Update();
}

void CCommonScreen::RollMenuUnderBoxes()
{
    // The menu's entries are drawn over everything else: a box that asks for an answer must
    // not be covered by them.
    const CScreenObject* boxes[] = {m_ErrorBox,   m_OutboxBox,      m_QuitBox,   m_StartBox,    m_StartedBox,
                                    m_NoDataBox,  m_UnavailableBox, m_MatchStats, m_PlayerStats, m_PlayerPopUp,
                                    m_ClubPopUp,  m_FriendlyPopUp};
    // Boxes not made yet are skipped; the first visible one rolls the menu up and ends the search,
    // so a call rolls it up at most once.
    for (const CScreenObject* box : boxes)
        if (box != nullptr && box->IsVisible()) {
            m_Menu->RollUp();
            return;
        }
}
