/*
 * Runs the login screen's show step, its per-frame watch over a sign-in attempt, and the choice of
 * failure text. Show hides the three pop-ups and clears the greeting flags of the
 * MetaClientMovement record under its lock. It then loads the saved login details into the boxes
 * and signs in at once when start-up credentials were given. Update hands each frame to
 * UpdateAttempt, which waits for the connect thread to stop and then acts on g_ConnectResult. On
 * failure, ChooseFailureText turns the registry's numeric code into a message, falling back to the
 * login error text and then to a network error.
 */
#include "screens/login/login_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/credentials.h"
#include "net/dialogues.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/tokenizer.h"
#include "platform/updater.h"
#include "screens/login/login_attempt.h"
#include "screens/login/login_details.h"
#include "screens/login/login_globals.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/text_object.h"

namespace {

const char* const kNetworkError = "Failed\nNetwork error";
const char* const kNoUpdate = "Failed\nInvalid Client Version - No update available";

// Code 666: the updater replaces this process with the three words that follow the code.
void HandOverToUpdater(const std::string& registryText)
{
    // The text is split on spaces. The first token is the code and the next three are the
    // updater's words. For "666 a b c" the updater gets a, b, c and "report.txt" as its fourth
    // word.
    CTokenizer tokens(registryText, " ");
    tokens.NextToken();  // the code
    std::string words[4];
    for (int i = 0; i < 3; ++i) words[i] = tokens.NextToken();
    words[3] = "report.txt";
    // With no first word there is nothing to hand over, so this returns before the wad is closed
    // and the caller shows the no-update text.
    if (words[0].empty()) return;
    // The wad is closed only once there is a hand-over to try. It is reopened below, under a name
    // chosen by g_Model, for the case where ExecUpdater returns.
    CloseWad();
    ExecUpdater(words);
    // Still here: the pictures must keep loading.
    OpenWad(".\\", g_Model == 2 ? "WADFILEDL" : "WADFILE");
}

} // namespace

void CLoginScreen::Show()
{
    CScreen::Show();
    // Both IDs are reset to "-1" on every show, before any sign-in from this screen.
    g_MyManager.ID = "-1";
    g_MyTeam.ID = "-1";

    // Redraw is held off so the three pop-ups disappear in one drawing rather than three.
    DisableRedraw();
    m_ConnectPopUp->Hide();
    m_ErrorPopUp->Hide();
    m_OptionsPopUp->Hide();
    EnableRedraw();

    CMetaClientMovementData& moves = GetUserData()->MetaClientMovement;
    {
        // GoodDay is cleared before anything else, so a greeting left from an earlier session
        // cannot send UpdateAttempt straight to "BootRoomScr".
        CRecordLock hold(moves);
        moves.GoodDay = false;
    }
    ShowSettings();
    {
        CRecordLock hold(moves);
        moves.Arrived = false;
        moves.Hello = false;
        moves.Bye = false;
    }

    m_SavedUser.clear();
    m_SavedPassword.clear();
    LoginDetails details;
    // Saved details give the remember flag, user, password, host and port. Without them only host
    // and port get defaults, the user and password stay empty, and m_Remember keeps whatever value
    // it had.
    if (ReadLoginDetails(&details)) {
        m_Remember = details.remember != 0 ? 1 : 0;
        m_SavedUser = details.user;
        m_SavedPassword = details.password;
        m_HostText = details.host;
        m_PortText = details.port;
    } else {
        m_PortText = DefaultLoginPort();
        m_HostText = DefaultLoginHost();
    }
    // Set directly rather than by "ChangeText=", which would cut a text at its first "|".
    SetBox(m_UserBox, m_SavedUser);
    SetBox(m_PasswordBox, m_SavedPassword);
    // The typed copies start equal to the saved ones, so an untouched box counts as the saved
    // value.
    m_TypedUser = m_SavedUser;
    m_TypedPassword = m_SavedPassword;

    // Any nonzero g_CredentialsGiven starts a sign-in as soon as the screen is shown.
    if (g_CredentialsGiven != 0) SignInWithStartUpCredentials();
}

void CLoginScreen::Update()
{
    CScreen::Update();
    UpdateAttempt();
}

void CLoginScreen::UpdateAttempt()
{
    // With no attempt waiting, a finished connect (thread stopped, result 1) is dropped and its
    // result reset. This way it is neither used nor disconnected twice.
    if (g_LoginInProgress != 1) {
        // A connection nobody waits for: after a cancel, or an earlier sign-in's.
        if (g_ConnectThreadRunning == 0 && g_ConnectResult == 1) {
            DisconnectFromServer();
            g_ConnectResult = 0;
        }
        return;
    }
    // While the connect thread runs, the result is not final, so nothing is decided this frame.
    if (g_ConnectThreadRunning == 1) return;
    const int result = g_ConnectResult;
    // Any host text whose first eight characters are "registry" takes the registry road. A shorter
    // host simply compares unequal.
    if (result == 1 && m_HostText.compare(0, 8, "registry") == 0) {
        CMetaClientMovementData& moves = GetUserData()->MetaClientMovement;
        bool goodDay = false;
        {
            CRecordLock hold(moves);
            goodDay = moves.GoodDay;
            // The flag is consumed under the lock, so one greeting moves the screen on only once.
            if (goodDay) moves.GoodDay = false;
        }
        if (goodDay) {
            m_WaitingForGoodDay = false;
            SwitchScreen("BootRoomScr", "", "");
            g_LoginInProgress = 0;
            g_TeamSubmitted = "1";
            return;
        }
        // The wait starts on the first frame after a successful connect, and later frames measure
        // from that moment. The unsigned subtraction stays right across a clock wrap: for example,
        // a start of 1000 and a limit of 5000 give up at time 6000.
        if (!m_WaitingForGoodDay) {
            m_WaitingForGoodDay = true;
            m_GoodDayWaitStart = GetTime();
        }
        // The greeting never came, or the connection went: give up like any failed attempt.
        if (!g_ClientManager.isConnected() || GetTime() - m_GoodDayWaitStart >= GetWaitLimit()) {
            m_WaitingForGoodDay = false;
            // The result is reset along with the disconnect, so the idle branch above does not
            // disconnect again on the next frame.
            DisconnectFromServer();
            g_ConnectResult = 0;
            ShowFailure(kNetworkError);
            g_LoginInProgress = 0;
        }
    } else if (result == 1) {
        // A direct game server gets the identify, ready and time requests in this order before the
        // screen moves to "HomeScr".
        SendToServer("IAM|MID=" + BootRoomFieldText(g_UserName));
        SendToServer("READY");
        SendToServer("GETTIME");
        SwitchScreen("HomeScr", "", "");
        g_LoginInProgress = 0;
        g_TeamSubmitted = "1";
    } else if (result == 2) {
        ShowFailure(ChooseFailureText());
        g_LoginInProgress = 0;
    }
}

void CLoginScreen::ShowFailure(const std::string& text)
{
    // The pop-ups are swapped and the error text is wrapped while redraw is held off. One Redraw
    // then shows the final state.
    DisableRedraw();
    m_ConnectPopUp->Hide();
    m_ErrorMessage->WrapText(0, text, 0);
    m_ErrorPopUp->Show();
    EnableRedraw();
    Redraw();
}

std::string CLoginScreen::ChooseFailureText()
{
    // The registry text is turned into a number to pick a case. Any value not listed leaves the
    // registry text itself as the message.
    std::string text = g_RegistryFailureText;
    switch (StringToInt(text)) {
    case 10: text = "Failed\nUsername/password missing"; break;
    case 11: text = "Failed\nInvalid Username/password"; break;
    case 12: text = "Failed\nInvalid Client Version - nonfatal"; break;
    case 13: text = "Failed\nTimed Out"; break;
    case 14: text = "Failed\nSystem Unavailable"; break;
    case 666:
        // HandOverToUpdater comes back only when no hand-over took place or the updater did not
        // replace the process, so the no-update text follows.
        HandOverToUpdater(text);
        text = kNoUpdate;
        break;
    default: break;
    }
    // An empty text falls back first to g_LoginErrorText and then to the network error, so the
    // result is never empty.
    if (text.empty()) text = g_LoginErrorText;
    if (text.empty()) text = kNetworkError;
    return text;
}
