#pragma once
// The login screen "LoginScr": the saved login details, the login panel, the sign-in on a
// connect thread (through the registry server to the lobby, or straight to a game server),
// its failure texts, the hand-over to the updater, working offline, and the options panels.
#include "ui/screen.h"

#include <cstdint>
#include <string>

class CCheckBox;
class CListButton;
class CPopUp;
class CSelectButton;
class CTextObject;

class CLoginScreen : public CScreen {
public:
    CLoginScreen();
    ~CLoginScreen() override;

    void Show() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    // The failure text of the latest attempt's failure (see login_update.cpp). Hands over to
    // the updater on code 666; returns when that could not be done.
    static std::string ChooseFailureText();

private:
    // login_screen.cpp: the widget tree and the options shown from the settings.
    void BuildPanels();
    void BuildOptionsPanels();
    void ShowSettings();
    void GreyProxyWidgets(bool grey);
    // login_events.cpp
    void OpenLoginPanel();
    void StartAttempt();
    // The attempt globals from the saved details, then the connect thread.
    void LaunchAttempt();
    void SignInWithStartUpCredentials();
    void ClearForAttempt();
    void CancelAttempt();
    void WorkOffline();
    void ApplyOptions();
    void RestoreLoginColours();
    void SetBox(CTextObject* box, const std::string& text);
    // login_update.cpp
    void UpdateAttempt();
    void ShowFailure(const std::string& text);

    std::string m_SavedUser;
    std::string m_SavedPassword;
    std::string m_TypedUser;
    std::string m_TypedPassword;
    std::string m_HostText;
    std::string m_PortText;
    int m_Remember = 0;

    int m_FullScreenChoice = 0;
    int m_Colour32Choice = 0;
    int m_VolumeChoice = 0;
    int m_ExtraPanelShown = 0;

    // The GDAY wait of the registry road: when it began (0: not waiting).
    uint32_t m_GoodDayWaitStart = 0;
    bool m_WaitingForGoodDay = false;

    CSelectButton* m_LoginBut = nullptr;
    CSelectButton* m_OfflineBut = nullptr;
    CTextObject* m_VersionTxt = nullptr;
    CPopUp* m_OptionsPopUp = nullptr;
    CPopUp* m_ConnectPopUp = nullptr;
    CPopUp* m_ErrorPopUp = nullptr;
    CPopUp* m_MyOptions = nullptr;
    CPopUp* m_MyOptions2 = nullptr;
    CTextObject* m_UserBox = nullptr;
    CTextObject* m_PasswordBox = nullptr;
    CCheckBox* m_RememberBox = nullptr;
    CTextObject* m_ErrorMessage = nullptr;
    CListButton* m_Window = nullptr;
    CListButton* m_Sound = nullptr;
    CListButton* m_Help = nullptr;
    CListButton* m_Colour = nullptr;
    CListButton* m_Proxy1 = nullptr;
    CListButton* m_Proxy2 = nullptr;
    CTextObject* m_ProxyHost = nullptr;
    CTextObject* m_ProxyPort = nullptr;
    CTextObject* m_ProxyUser = nullptr;
    CTextObject* m_ProxyPass = nullptr;
};
