#pragma once
// One sign-in attempt at a time on its own thread. Each attempt carries a copy of what it
// connects with and a number, so that a result that arrives late can never count for a newer
// attempt. A newer attempt connects only after the older one has returned and its connection,
// if any, has been closed; every thread is joined.
#include <atomic>
#include <functional>
#include <string>

extern std::string g_ServerHost;  // host text of the current attempt
extern std::string g_ServerPort;  // port text of the current attempt
// The login screen waits for an attempt (interface thread only).
extern int g_LoginInProgress;
// 1 while an attempt's thread has not yet published its result.
extern std::atomic<int> g_ConnectThreadRunning;
// The current attempt: 0 no result yet, 1 connected, 2 failed.
extern std::atomic<int> g_ConnectResult;
// 1 while a newer attempt waits for an older one to end.
extern std::atomic<int> g_ConnectCancel;

struct LoginRequest {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

// The connection calls an attempt makes; tests may put their own in place.
struct LoginConnector {
    std::function<bool(const LoginRequest&)> connect;
    std::function<void()> disconnect;
};
void SetLoginConnector(LoginConnector connector);  // empty members: the real connection
// The port text as a number, 0 when it is not one.
int LoginPortNumber(const std::string& text);

// Starts an attempt with g_ServerHost, g_ServerPort, g_UserName and g_Password. Before it
// returns, the attempt counts as running with no result. The thread empties the failure
// texts of the connection layer before it connects, so that a failure shows only what this
// attempt met.
void StartLoginAttempt();
// Number of the latest attempt started (0 before the first).
unsigned LoginAttemptNumber();
// Waits for every attempt thread to end; a connection made by an attempt nobody waits for
// any more is closed. Called at shut-down and by tests. A cancel ends with the join.
void JoinLoginAttempts();
// Quitting: an attempt under way gives up its connect at once (JoinLoginAttempts then
// returns soon) and its result counts for nothing.
void CancelLoginAttempts();
