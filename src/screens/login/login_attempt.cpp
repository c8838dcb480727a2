#include "screens/login/login_attempt.h"

#include "net/connection.h"
#include "net/dialogues.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "screens/login/login_globals.h"

#include <mutex>
#include <thread>

std::string g_ServerHost;
std::string g_ServerPort;
int g_LoginInProgress = 0;
std::atomic<int> g_ConnectThreadRunning{0};
std::atomic<int> g_ConnectResult{0};
std::atomic<int> g_ConnectCancel{0};

namespace {

std::mutex s_Mutex;       // the attempt number, the latest thread and the connector
unsigned s_Latest = 0;
std::thread s_Thread;     // the latest attempt; it joins the one before it first
std::atomic<bool> s_ThreadBusy{false};
LoginConnector s_Connector;

// An attempt still under way when the process ends, by whatever road, gives up and is joined:
// a thread object left joinable would end the process with an abort instead.
struct LoginAttemptReaper {
    ~LoginAttemptReaper()
    {
        CancelLoginAttempts();
        JoinLoginAttempts();
    }
} s_Reaper;

bool Connect(const LoginRequest& request)
{
    std::function<bool(const LoginRequest&)> connect;
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        connect = s_Connector.connect;
    }
    if (connect) return connect(request);
    return ConnectToServer(request.host, request.port, request.user, request.password, false);
}

void Disconnect()
{
    std::function<void()> disconnect;
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        disconnect = s_Connector.disconnect;
    }
    if (disconnect) disconnect();
    else DisconnectFromServer();
}

void LoginConnectThread(LoginRequest request, unsigned number, std::thread previous)
{
    if (previous.joinable()) previous.join();
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        if (number == s_Latest) g_ConnectCancel = 0;
    }
    // A connection that an older attempt left standing belongs to nobody now, and the
    // connection layer would take it for this attempt's.
    Disconnect();
    g_RegistryFailureText.clear();
    g_LoginErrorText.clear();
    const bool connected = Connect(request);
    bool current = false;
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        current = number == s_Latest;
        if (current) {
            g_ConnectResult = connected ? 1 : 2;
            g_ConnectThreadRunning = 0;
            s_ThreadBusy = false;
        }
    }
    if (!current && connected) Disconnect();
}

} // namespace

void SetLoginConnector(LoginConnector connector)
{
    std::lock_guard<std::mutex> hold(s_Mutex);
    s_Connector = std::move(connector);
}

int LoginPortNumber(const std::string& text)
{
    return StringToInt(text);
}

void StartLoginAttempt()
{
    LoginRequest request{g_ServerHost, LoginPortNumber(g_ServerPort), g_UserName, g_Password};
    std::lock_guard<std::mutex> hold(s_Mutex);
    const unsigned number = ++s_Latest;
    g_ConnectCancel = s_ThreadBusy ? 1 : 0;
    g_ConnectResult = 0;
    g_ConnectThreadRunning = 1;
    s_ThreadBusy = true;
    std::thread previous = std::move(s_Thread);
    s_Thread = std::thread(LoginConnectThread, std::move(request), number, std::move(previous));
}

unsigned LoginAttemptNumber()
{
    std::lock_guard<std::mutex> hold(s_Mutex);
    return s_Latest;
}

void JoinLoginAttempts()
{
    std::thread last;
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        last = std::move(s_Thread);
    }
    if (last.joinable()) last.join();
    connections_cancel(false);
    // A cancelled attempt's thread ends without reporting; once joined, none is running.
    std::lock_guard<std::mutex> hold(s_Mutex);
    g_ConnectThreadRunning = 0;
    s_ThreadBusy = false;
}

void CancelLoginAttempts()
{
    {
        std::lock_guard<std::mutex> hold(s_Mutex);
        // A later result must not count for the attempt that is being given up.
        ++s_Latest;
    }
    connections_cancel(true);
}
