/*
 * Builds the login screen's widgets and loads the settings into them. The constructor calls
 * BuildPanels and BuildOptionsPanels before adding the panel pointers those calls create.
 * ShowSettings maps the settings globals onto list selections, the reverse of ApplyOptions.
 */
#include "screens/login/login_screen.h"

#include "platform/files.h"
#include "platform/font.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/version_text.h"
#include "screens/login/login_attempt.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

const char* const kNoGraphic = "generic\\nographic";
constexpr CColour kLabelBack(0x864B55AFu);
constexpr CColour kWhite(0xFFFFFFFFu);
constexpr CColour kBoxBack(0x80002080u);
constexpr CColour kGrey(0xFF808080u);
constexpr CColour kDark(0xFF000000u);

// Widgets are built at placeholder places; the screen's layout file puts them in theirs.
CTextObject* Label(const std::string& name, const std::string& text, const char* font = "mbRoman16")
{
    return new CTextObject(name, text, font, kLabelBack, kWhite, 100, 100, 200, 24, false, "");
}

CTextObject* ProxyBox(const std::string& name)
{
    return new CTextObject(name, "", "mbRoman16", kBoxBack, kWhite, 100, 100, 200, 24, true, "");
}

// Each button gets the same no-graphic picture and fixed size; only name, caption and font differ.
CSelectButton* Button(const std::string& name, const std::string& caption, const char* font)
{
    return new CSelectButton(name, caption, GetFont(font), 400, 300, kNoGraphic);
}

} // namespace

CLoginScreen::CLoginScreen() : CScreen("LoginScr")
{
    g_LoginInProgress = 0;
    m_Remember = 0;

    AddChild(new CStaticGraphic("LoginBackGround", "", 0, 0));
    m_VersionTxt = Label("VersionTxt", "");
    AddChild(m_VersionTxt);

    // Must come before the AddChild calls that use m_OptionsPopUp, m_ErrorPopUp and
    // m_ConnectPopUp, which it creates.
    BuildPanels();

    AddChild(Button("QuitBut", "QUIT", "mbRoman16"));
    m_LoginBut = Button("LoginBut", "LOGIN", "mbRoman16");
    AddChild(m_LoginBut);
    m_OfflineBut = Button("offlineBut", "WORK OFFLINE", "mbRoman16");
    AddChild(m_OfflineBut);
    // WorkOffline checks for the same file.
    if (!DataFileExists("Data\\MYMANAGER.TXT")) m_OfflineBut->SetColours(kGrey, kGrey, kGrey);

    AddChild(Button("OptionsBut", "OPTIONS", "mbRoman16"));
    AddChild(m_OptionsPopUp);
    AddChild(m_ErrorPopUp);
    AddChild(m_ConnectPopUp);

    BuildOptionsPanels();
    AddChild(m_MyOptions);
    AddChild(m_MyOptions2);

    AddChild(new CCursor("SDCursor", "generic\\hand_cursor"));
}

CLoginScreen::~CLoginScreen() = default;

void CLoginScreen::BuildPanels()
{
    m_OptionsPopUp = new CPopUp("OptionsPopUp");
    m_ConnectPopUp = new CPopUp("ConnectPopUp");
    m_ErrorPopUp = new CPopUp("ErrorPopUp");

    m_UserBox = new CTextObject("username", "", "mbRoman14", kBoxBack, kWhite, 100, 100, 200, 24, true, "");
    m_UserBox->SetInputLimits(18, false);
    m_PasswordBox = new CTextObject("password", "", "mbRoman14", kBoxBack, kWhite, 100, 100, 200, 24, true, "");
    m_PasswordBox->SetInputLimits(18, false);
    m_PasswordBox->SetStyle(2, false, false, true);

    m_OptionsPopUp->AddChild(new CStaticGraphic("OpBox", "", 0, 0));
    m_OptionsPopUp->AddChild(Label("LoginH", "Login"));
    m_OptionsPopUp->AddChild(new CTextObject("RemT", "remember password", "mbRoman14", CColour(0x00000000u),
                                             CColour(0x00000000u), 100, 100, 200, 24, false, ""));
    m_OptionsPopUp->AddChild(new CGraphicText("UserNameHeader", "user name", GetFont("mbRoman14"), 100, 100, 0));
    m_OptionsPopUp->AddChild(new CGraphicText("PassHeader", "password", GetFont("mbRoman14"), 100, 100, 0));
    m_OptionsPopUp->AddChild(m_UserBox);
    m_OptionsPopUp->AddChild(m_PasswordBox);
    m_RememberBox = new CCheckBox("RemPassHeader", " ", GetFont("mbRoman14"), 100, 100);
    m_RememberBox->SetColours(kWhite, kWhite, kWhite);
    m_OptionsPopUp->AddChild(m_RememberBox);
    m_OptionsPopUp->AddChild(Button("OpEnterBut", "ENTER", "mbRoman14"));
    m_OptionsPopUp->AddChild(Button("OpCancelBut", "CANCEL", "mbRoman14"));

    // "ConBox" and "conH" exist in both pop-ups; one layout line places both.
    m_ConnectPopUp->AddChild(new CStaticGraphic("ConBox", "", 0, 0));
    m_ConnectPopUp->AddChild(Label("conH", "Login"));
    m_ConnectPopUp->AddChild(Label("ConnectMessage", "Connecting..."));
    m_ConnectPopUp->AddChild(new CAnimGraphic("ConFootball", 0, 5, true));
    m_ConnectPopUp->AddChild(Button("ConCancel", "CANCEL", "mbRoman14"));

    m_ErrorPopUp->AddChild(new CStaticGraphic("ConBox", "", 0, 0));
    m_ErrorPopUp->AddChild(Label("conH", "Login"));
    m_ErrorMessage = Label("ErrorMessage", "");
    m_ErrorPopUp->AddChild(m_ErrorMessage);
    m_ErrorPopUp->AddChild(Button("ErrOk", "OK", "mbRoman14"));
}

void CLoginScreen::BuildOptionsPanels()
{
    m_MyOptions = new CPopUp("MyOptions");
    m_MyOptions->AddChild(new CStaticGraphic("MyOptionsBox", "", 0, 0));
    m_MyOptions->AddChild(Button("DoneMyOptionsBut", "", "mbRoman14"));
    m_MyOptions->AddChild(Button("ExtraOptionsBut", "", "mbRoman14"));
    m_MyOptions->AddChild(Label("FullScreen", "Full Screen"));
    m_MyOptions->AddChild(Label("SoundOn", "Sound"));
    // List options are caption,code pairs, and selection 0 is the first pair: here 0 is "on", 1 is
    // "window".
    m_Window = new CListButton("WINDOW", "on,W1,window,W2", "training");
    m_MyOptions->AddChild(m_Window);
    m_Sound = new CListButton("SOUND", "on,S1,off,S2", "training");
    m_MyOptions->AddChild(m_Sound);
    m_MyOptions->AddChild(Label("UseHelp", "Help"));
    m_Help = new CListButton("Help", "off,HOFF,on,HON", "training");
    m_MyOptions->AddChild(m_Help);

    m_MyOptions2 = new CPopUp("MyOptions2");
    m_MyOptions2->AddChild(new CStaticGraphic("MyOptions2Box", "", 0, 0));
    m_MyOptions2->AddChild(Label("ColourDepth", "Colour Depth"));
    m_Colour = new CListButton("COLOUR", "32 bit,C1,16 bit,C2", "training");
    m_MyOptions2->AddChild(m_Colour);
    m_MyOptions2->AddChild(Label("UseProxyType", "Use a Proxy"));
    m_Proxy1 = new CListButton("PROXY1", "off,PP1,on,PP2", "training");
    m_MyOptions2->AddChild(m_Proxy1);
    m_MyOptions2->AddChild(Label("SetProxyType", "Proxy Type"));
    m_Proxy2 = new CListButton("PROXY2", "socks 4,P2,socks 5,P3,http,P4", "training");
    m_MyOptions2->AddChild(m_Proxy2);
    m_ProxyHost = ProxyBox("MyProxyHost");
    m_ProxyPort = ProxyBox("MyProxyPort");
    m_ProxyUser = ProxyBox("MyProxyUser");
    m_ProxyPass = ProxyBox("MyProxyPass");
    m_ProxyPass->SetStyle(2, true, false, true);
    for (CTextObject* box : {m_ProxyHost, m_ProxyPort, m_ProxyUser, m_ProxyPass}) m_MyOptions2->AddChild(box);
}

// Grey when the proxy is off, dark otherwise; the proxy type list and all four text boxes follow.
void CLoginScreen::GreyProxyWidgets(bool grey)
{
    const CColour colour = grey ? kGrey : kDark;
    m_Proxy2->SetTextColour(colour);
    for (CTextObject* box : {m_ProxyHost, m_ProxyPort, m_ProxyUser, m_ProxyPass}) box->SetColour(colour);
}

void CLoginScreen::ShowSettings()
{
    g_HelpActive = g_HelpMode != 0;
    m_Help->SetSelection(g_HelpMode != 0 ? 1 : 0);
    m_FullScreenChoice = g_FullScreen != 0 ? 1 : 0;
    m_Window->SetSelection(m_FullScreenChoice != 0 ? 0 : 1);
    m_Colour32Choice = g_ColourDepth32 != 0 ? 1 : 0;
    m_Colour->SetSelection(m_Colour32Choice != 0 ? 0 : 1);
    if (g_Model != 2) {
        m_VolumeChoice = GetSoundVolume();
        m_Sound->SetSelection(m_VolumeChoice != 0 ? 0 : 1);
    }

    m_Proxy1->SetSelection(0);
    // Only types 1, 2 and 4 turn the proxy list on and pick a type; any other value is reset to 0,
    // leaving the proxy off and the type list unchanged.
    switch (g_ProxyType) {
    case 1: m_Proxy2->SetSelection(0); m_Proxy1->SetSelection(1); break;
    case 2: m_Proxy2->SetSelection(1); m_Proxy1->SetSelection(1); break;
    case 4: m_Proxy2->SetSelection(2); m_Proxy1->SetSelection(1); break;
    default: g_ProxyType = 0; break;
    }
    GreyProxyWidgets(m_Proxy1->GetSelection() == 0);

    // Set directly rather than by "ChangeText=", which would cut a text at its first "|".
    SetBox(m_ProxyHost, g_ProxyHost);
    // A port of 0 shows as an empty box.
    SetBox(m_ProxyPort, g_ProxyPort != 0 ? IntToString(g_ProxyPort) : std::string());
    SetBox(m_ProxyUser, g_ProxyUser);
    SetBox(m_ProxyPass, g_ProxyPass);
    SendEvent("VersionTxt", "ChangeText=" + g_VersionText);

    // Both panels start hidden, and the extra panel reads as closed, so OPTIONS opens only the
    // first panel until EXTRA is pressed.
    m_MyOptions->Hide();
    m_MyOptions2->Hide();
    m_ExtraPanelShown = 0;
}

// Sets the text directly; SendEvent is not used for this.
void CLoginScreen::SetBox(CTextObject* box, const std::string& text)
{
    box->SetText(text);
}
