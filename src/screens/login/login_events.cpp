/*
 * Routes the login screen's widget events by target name; every event then passes on to
 * CScreen::HandleEvent. Signing in goes from ENTER (or Return in the password box) through
 * TidyLoginUser to StartAttempt. StartAttempt saves and writes the details, clears the user data
 * and launches the attempt thread through the globals it reads. The options panels write their
 * choices back to the settings globals in ApplyOptions.
 */
#include "screens/login/login_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/credentials.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "screens/login/login_attempt.h"
#include "screens/login/login_details.h"
#include "screens/login/login_globals.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

namespace {

constexpr CColour kGrey(0xFF808080u);

void SetGrey(CSelectButton* button)
{
    button->SetColours(kGrey, kGrey, kGrey);
}

} // namespace

void CLoginScreen::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == "LoginBut") {
        if (message == "LUp") OpenLoginPanel();
        // WriteSettings runs for every LoginBut message, not only the button release.
        WriteSettings();
    } else if (target == "username") {
        m_TypedUser = message;
    } else if (target == "password") {
        m_TypedPassword = message;
    } else if (target == "offlineBut") {
        WorkOffline();
    } else if (target == "RETURN") {
        if (message == "password") SendEvent("OpEnterBut", "LUp");
    } else if (target == "OpCancelBut") {
        if (message == "LUp") {
            // Cancel puts back the user name and password saved by the last attempt, in both the
            // boxes and the typed copies.
            SetBox(m_UserBox, m_SavedUser);
            SetBox(m_PasswordBox, m_SavedPassword);
            m_TypedUser = m_SavedUser;
            m_TypedPassword = m_SavedPassword;
            RestoreLoginColours();
            m_OptionsPopUp->HideAndRedraw();
        }
    } else if (target == "OpEnterBut") {
        if (message == "LUp" && !m_TypedUser.empty()) {
            std::string user;
            if (!TidyLoginUser(m_TypedUser, &user)) {
                ShowFailure(kBlankInUserName);
                return;
            }
            // Blanks alone tidy to an empty name; nothing starts then.
            if (user.empty()) return;
            if (user != m_TypedUser) SetBox(m_UserBox, user);
            m_TypedUser = user;
            StartAttempt();
        }
    } else if (target == "ErrOk") {
        if (message == "LUp") {
            RestoreLoginColours();
            m_ErrorPopUp->HideAndRedraw();
        }
    } else if (target == "QuitBut") {
        if (message == "LUp") RequestQuit();
    } else if (target == "ConCancel") {
        if (message == "LUp") CancelAttempt();
    } else if (target == "RemPassHeader") {
        if (message == "LDwn") m_Remember = m_Remember == 0 ? 1 : 0;
    } else if (target == "OptionsBut") {
        if (message == "LUp") {
            m_MyOptions->ShowAndRedraw();
            if (m_ExtraPanelShown != 0) m_MyOptions2->ShowAndRedraw();
        }
    } else if (target == "ExtraOptionsBut") {
        if (message == "LUp") {
            if (m_ExtraPanelShown == 0) {
                m_MyOptions2->ShowAndRedraw();
                m_ExtraPanelShown = 1;
            } else {
                m_MyOptions2->HideAndRedraw();
                m_ExtraPanelShown = 0;
            }
        }
    } else if (target == "DoneMyOptionsBut") {
        if (message == "LUp") ApplyOptions();
    } else if (target == "HelpLft" || target == "HelpRht") {
        // The list steps after this branch: read the selection it is about to leave.
        if (message == "LUp") {
            const bool turnOn = m_Help->GetSelection() == 0;
            g_HelpActive = turnOn;
            g_HelpMode = turnOn ? 1 : 0;
        }
    } else if (target == "PROXY1Lft" || target == "PROXY1Rht") {
        if (message == "LUp") {
            // As with Help, the selection read is the one being left: 1 (on) means the list turns
            // off, so the proxy widgets go grey.
            GreyProxyWidgets(m_Proxy1->GetSelection() != 0);
            Redraw();
        }
    }
    CScreen::HandleEvent(target, message);
}

void CLoginScreen::RestoreLoginColours()
{
    m_LoginBut->SetColours(CColour(0x00000000u), CColour(0xFF3264C8u), kGrey);
}

void CLoginScreen::OpenLoginPanel()
{
    DisableRedraw();
    SetGrey(m_LoginBut);
    m_OptionsPopUp->Show();
    m_PasswordBox->BeginEdit(true);
    if (m_Remember == 1) m_RememberBox->Toggle();
    EnableRedraw();
    m_OptionsPopUp->Redraw();
    g_OfflineMode = 0;
}

void CLoginScreen::ClearForAttempt()
{
    // NewInit is cleared under its record lock; the player, team and manager lists are emptied so
    // the new sign-in fills them afresh.
    CUserData* store = GetUserData();
    {
        CRecordLock hold(store->General);
        store->General.NewInit = false;
    }
    store->PlayerList.Clear();
    store->TeamList.Clear();
    store->ManagerList.Clear();
    ForgetMissingRecords();
}

void CLoginScreen::StartAttempt()
{
    // The saved copies are what Cancel restores later, and what LaunchAttempt hands to the
    // attempt.
    m_SavedUser = m_TypedUser;
    m_SavedPassword = m_TypedPassword;
    WriteLoginDetails(m_Remember, m_SavedPassword, m_TypedUser, m_HostText, m_PortText);
    DisableRedraw();
    m_OptionsPopUp->Hide();
    m_ConnectPopUp->Show();
    EnableRedraw();
    Redraw();
    ClearForAttempt();
    LaunchAttempt();
}

void CLoginScreen::LaunchAttempt()
{
    // These globals must be set before StartLoginAttempt, which reads them when it builds its
    // request.
    g_ServerHost = m_HostText;
    g_ServerPort = m_PortText;
    g_UserName = m_SavedUser;
    g_Password = m_SavedPassword;
    m_WaitingForGoodDay = false;
    StartLoginAttempt();
    g_LoginInProgress = 1;
}

void CLoginScreen::SignInWithStartUpCredentials()
{
    ClearForAttempt();
    if (!g_CmdLineUser.empty()) {
        SetBox(m_UserBox, g_CmdLineUser);
        m_TypedUser = m_SavedUser = g_CmdLineUser;
    }
    if (!g_CmdLinePassword.empty()) {
        SetBox(m_PasswordBox, g_CmdLinePassword);
        m_TypedPassword = m_SavedPassword = g_CmdLinePassword;
    }
    // Whichever start-up credential exists fills its box, but an attempt starts only when both do.
    if (g_CmdLineUser.empty() || g_CmdLinePassword.empty()) return;
    m_ConnectPopUp->ShowAndRedraw();
    // The details file is left as it is.
    LaunchAttempt();
}

void CLoginScreen::CancelAttempt()
{
    // Only the screen stops waiting here; the attempt's thread is not touched.
    g_LoginInProgress = 0;
    m_WaitingForGoodDay = false;
    RestoreLoginColours();
    m_ConnectPopUp->HideAndRedraw();
}

void CLoginScreen::WorkOffline()
{
    // The same file gates the greyed offline button, so without it the button does nothing.
    if (!DataFileExists("Data\\MYMANAGER.TXT")) return;
    g_OfflineMode = 1;
    SwitchScreen("HomeScr", "", "");
}

void CLoginScreen::ApplyOptions()
{
    m_MyOptions->HideAndRedraw();
    m_MyOptions2->HideAndRedraw();
    // Selection 0 is the first choice of each list: window "on" means full screen, colour "32 bit"
    // and sound "on" give volume 100.
    m_FullScreenChoice = m_Window->GetSelection() == 0 ? 1 : 0;
    m_Colour32Choice = m_Colour->GetSelection() == 0 ? 1 : 0;
    m_VolumeChoice = m_Sound->GetSelection() == 0 ? 100 : 0;
    g_ColourDepth32 = m_Colour32Choice;
    if (m_FullScreenChoice != (g_FullScreen != 0 ? 1 : 0)) ToggleFullScreen();
    if (g_Model != 2) SetSoundVolume(m_VolumeChoice);

    g_ProxyType = 0;
    // Proxy type stays 0 unless the proxy list is on; PROXY2 selections 0, 1 and 2 give types 1, 2
    // and 4, and any other selection leaves 0.
    if (m_Proxy1->GetSelection() == 1) {
        static const int kTypes[] = {1, 2, 4};
        const int pick = m_Proxy2->GetSelection();
        if (pick >= 0 && pick < 3) g_ProxyType = kTypes[pick];
    }
    g_ProxyHost = *m_ProxyHost->GetText();
    g_ProxyPort = StringToInt(*m_ProxyPort->GetText());
    g_ProxyUser = *m_ProxyUser->GetText();
    g_ProxyPass = *m_ProxyPass->GetText();
    WriteSettings();
}
