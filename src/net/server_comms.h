#pragma once
// The face of the connection towards the program: connect and log in, the network thread,
// the send path and the keep-alive. Only one thread runs the connection's passes at a time.
#include "platform/lock.h"

#include <atomic>
#include <string>

namespace Kelvor::Plix {
class Client;
class ClientManager;
} // namespace Kelvor::Plix

extern Kelvor::Plix::ClientManager g_ClientManager;
extern MutexHandle g_ServerCommsMutex;                  // "ServerComms": serialises sends
extern std::atomic<unsigned char> g_ServerConnected;    // gates the keep-alive only
extern std::atomic<unsigned char> g_NetworkThreadRunning;

// The application's protocol client, defined with its command registration.
Kelvor::Plix::Client* GetFEClient();

void InitServerComms();
// Connects and logs in on the calling thread (at most the connect deadline); starts the
// network thread on success. True when connected, also when it already was.
// With skipConnect nothing is connected; the result tells whether a connection stands.
bool ConnectToServer(const std::string& host, int port, const std::string& user,
                     const std::string& password, bool skipConnect = false);
// Closes the connection and waits for the network thread to end (unless called on it).
void DisconnectFromServer();
// One request line from any thread, written in normal form; dropped when not connected.
void SendToServer(const std::string& text);
// "@PING|TIME=" and the millisecond clock, while connected.
void SendPing();

void StartNetworkThread();
// Clears the run flag; the thread ends after its current pass.
void StopNetworkThread();
// Waits until a stopped network thread has ended (returns at once on that thread itself).
void JoinNetworkThread();
int NetworkRound();
bool IsPollingSupported();
void InjectServerLine(const std::string& text);
void PollServer();
