#include "net/server_comms.h"

#include "net/client.h"
#include "net/client_manager.h"
#include "net/connection.h"
#include "net/credentials.h"
#include "net/dialogues.h"
#include "net/packet.h"
#include "net/proxy.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/trace.h"

#include <exception>
#include <mutex>
#include <thread>

Kelvor::Plix::ClientManager g_ClientManager("localhost", 0, "user", "password");
MutexHandle g_ServerCommsMutex = nullptr;
std::atomic<unsigned char> g_ServerConnected{0};
std::atomic<unsigned char> g_NetworkThreadRunning{0};

namespace {

std::mutex g_ThreadLock;  // guards the thread handle
std::thread g_NetworkThread;

void NetworkThreadProc()
{
    while (g_NetworkThreadRunning) {
        try {
            // A readiness wait that fails at once must not turn into a spinning loop.
            if (NetworkRound() < 0) SleepMs(100);
        } catch (const std::exception& e) {
            ReportError("network thread: %s", e.what());
        } catch (...) {
            ReportError("network thread: pass failed");
        }
    }
}

// Lines are cut at CR and LF on the far side, so none may travel inside a request.
std::string OneLine(const std::string& text)
{
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

// A network thread still running when the program ends is stopped and waited for, so that
// it never outlives what it uses.
struct NetworkThreadReaper {
    ~NetworkThreadReaper() { DisconnectFromServer(); }
} g_NetworkThreadReaper;

} // namespace

void InitServerComms()
{
    g_ServerCommsMutex = CreateLock("ServerComms");
}

bool ConnectToServer(const std::string& host, int port, const std::string& user,
                     const std::string& password, bool skipConnect)
{
    if (g_ClientManager.isConnected()) return true;
    // A network thread left over from a lost connection must not run passes beside ours.
    StopNetworkThread();
    JoinNetworkThread();

    SetProxy(g_ProxyType, g_ProxyHost, g_ProxyPort, g_ProxyUser, g_ProxyPass);
    const std::string preparedUser = PrepareUserName(user);
    const std::string preparedPassword =
        PreparePassword(password, g_CredentialsGiven != 0, g_CmdLinePassword);
    g_ClientManager.setServer(host, port, preparedUser, preparedPassword);
    g_ClientManager.setClient(GetFEClient());
    if (skipConnect) return g_ClientManager.isConnected();
    g_ClientManager.connect();
    if (!g_ClientManager.isConnected() || !IsPollingSupported()) return false;
    StartNetworkThread();
    g_ServerConnected = 1;
    return true;
}

void DisconnectFromServer()
{
    g_ServerConnected = 0;
    StopNetworkThread();
    // The pass under way ends within the select timeout; closing after it keeps the
    // connection's record out of a pass that another thread is running.
    JoinNetworkThread();
    g_ClientManager.close();
}

void SendToServer(const std::string& text)
{
    LockMutex(g_ServerCommsMutex);
    try {
        g_ClientManager.send(Packet(OneLine(text)));
    } catch (const std::exception& e) {
        ReportError("SendToServer: %s", e.what());
    }
    UnlockMutex(g_ServerCommsMutex);
}

void SendPing()
{
    // The flag outlives a lost connection; during a later connect the line would land inside
    // its login dialogue, so the client manager must be connected as well.
    if (!g_ServerConnected || !g_ClientManager.isConnected()) return;
    SendToServer("@PING|TIME=" + std::to_string(static_cast<int32_t>(GetTime())));
}

void StartNetworkThread()
{
    std::lock_guard<std::mutex> hold(g_ThreadLock);
    if (g_NetworkThreadRunning) return;
    // The previous thread has been told to stop; it must be gone before another starts.
    if (g_NetworkThread.joinable()) {
        if (g_NetworkThread.get_id() == std::this_thread::get_id()) {
            g_NetworkThread.detach();
        } else {
            g_NetworkThread.join();
        }
    }
    g_NetworkThreadRunning = 1;
    g_NetworkThread = std::thread(NetworkThreadProc);
}

void StopNetworkThread()
{
    g_NetworkThreadRunning = 0;
}

void JoinNetworkThread()
{
    std::lock_guard<std::mutex> hold(g_ThreadLock);
    if (!g_NetworkThread.joinable() || g_NetworkThread.get_id() == std::this_thread::get_id())
        return;
    g_NetworkThread.join();
}

int NetworkRound()
{
    return connections_poll();
}

bool IsPollingSupported()
{
    return true;
}

void InjectServerLine(const std::string& text)
{
    LockMutex(g_ServerCommsMutex);
    g_ClientManager.receive(text);
    UnlockMutex(g_ServerCommsMutex);
}

void PollServer()
{
    NetworkRound();
}
