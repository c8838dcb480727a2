// The sign-in attempts of the login screen across threads: what the interface thread may see
// while an attempt runs, and how a newer attempt waits for an older one.
#include "net/client_manager.h"
#include "net/connection_object.h"
#include "net/dialogues.h"
#include "net/server_comms.h"
#include "screens/login/login_attempt.h"
#include "screens/login/login_globals.h"
#include "support/test_server.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace testnet;

namespace {

// A connection that records the calls in order; a user's connect waits for its gate.
class ScriptedConnector {
public:
    // Installs this object as the login connector for as long as it lives: each connect of a login
    // attempt goes to Connect, and each disconnect is only written into the call log as
    // "disconnect".
    ScriptedConnector()
    {
        SetLoginConnector({[this](const LoginRequest& r) { return Connect(r); }, [this] { Log("disconnect"); }});
    }
    ~ScriptedConnector()
    {
        // Every gate still closed is released with false before the join, so an attempt blocked
        // inside Connect returns; joining first would wait forever on a gate the test never
        // opened. Only then is the empty connector put back.
        for (auto& gate : m_Gates) gate.second.set_value(false);
        JoinLoginAttempts();
        SetLoginConnector({});
    }
    // The connect of that user waits until Open, then returns the result given there.
    void Hold(const std::string& user)
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        // The promise and its shared future are kept in separate lists because Open erases the
        // promise while Connect must still find the future; a later connect of the same user then
        // returns the same result at once.
        m_Gates.emplace_back(user, std::promise<bool>());
        m_Futures.emplace_back(user, m_Gates.back().second.get_future().share());
    }
    void Open(const std::string& user, bool result)
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        // Only the first closed gate of that user is opened; a user never held, or already opened,
        // is ignored.
        for (auto it = m_Gates.begin(); it != m_Gates.end(); ++it)
            if (it->first == user) {
                it->second.set_value(result);
                m_Gates.erase(it);
                return;
            }
    }
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        return m_Calls;
    }
    bool Saw(const std::string& call) const
    {
        const auto calls = Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    LoginRequest LastRequest() const
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        return m_Last;
    }

private:
    // The call and its request are recorded under the lock, but the wait on the gate happens
    // outside it, so the test thread can still call Hold, Open and Calls while a connect is
    // blocked. The loop keeps the last matching future, and a user with no gate connects with true
    // at once.
    bool Connect(const LoginRequest& request)
    {
        std::shared_future<bool> gate;
        {
            std::lock_guard<std::mutex> hold(m_Mutex);
            m_Calls.push_back("connect " + request.user);
            m_Last = request;
            for (auto& f : m_Futures)
                if (f.first == request.user) gate = f.second;
        }
        return gate.valid() ? gate.get() : true;
    }
    void Log(const std::string& call)
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Calls.push_back(call);
    }

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    std::vector<std::pair<std::string, std::promise<bool>>> m_Gates;
    std::vector<std::pair<std::string, std::shared_future<bool>>> m_Futures;
    LoginRequest m_Last;
};

// Fills the login globals as the login screen would, then starts an attempt; the tests change
// these globals afterwards to show the attempt works on its own copy.
void Attempt(const std::string& user)
{
    g_ServerHost = "127.0.0.1";
    g_ServerPort = "4000";
    g_UserName = user;
    g_Password = "pw";
    StartLoginAttempt();
}

} // namespace

TEST(LoginAttempt, RunsWithACopyAndIsMarkedRunningBeforeItReturns)
{
    ScriptedConnector connector;
    connector.Hold("Fred");
    // A non-empty failure text, so the check below shows that starting an attempt empties it.
    g_RegistryFailureText = "11";
    Attempt("Fred");
    // Right after the start returns, with Fred's connect held at its gate, the attempt already
    // shows as running and no result is published.
    EXPECT_EQ(g_ConnectThreadRunning, 1);
    EXPECT_EQ(g_ConnectResult, 0);
    g_UserName = "Changed";
    g_ServerPort = "abc";
    ASSERT_TRUE(WaitUntil([&] { return connector.Saw("connect Fred"); }));
    // The port was read as 4000 when the attempt started; the later "abc" never reaches the
    // request.
    EXPECT_EQ(connector.LastRequest().port, 4000);
    EXPECT_TRUE(g_RegistryFailureText.empty());  // emptied for this attempt

    connector.Open("Fred", false);
    ASSERT_TRUE(WaitUntil([] { return g_ConnectThreadRunning == 0; }));
    // A failed connect is published as 2; a successful one as 1, as the other tests show.
    EXPECT_EQ(g_ConnectResult, 2);
    EXPECT_EQ(LoginPortNumber("abc"), 0);
}

TEST(LoginAttempt, ANewerAttemptWaitsAndAnOlderResultNeverCounts)
{
    // Table: how the older attempt ends, and whether its connection must be closed.
    for (bool olderSucceeds : {true, false}) {
        SCOPED_TRACE(olderSucceeds ? "older succeeds" : "older fails");
        ScriptedConnector connector;
        connector.Hold("Old");
        connector.Hold("New");
        Attempt("Old");
        ASSERT_TRUE(WaitUntil([&] { return connector.Saw("connect Old"); }));
        Attempt("New");
        // Starting New while Old is still blocked marks the older attempt as cancelled but leaves
        // the running flag and the result as they are.
        EXPECT_EQ(g_ConnectCancel, 1);
        EXPECT_EQ(g_ConnectThreadRunning, 1);
        EXPECT_EQ(g_ConnectResult, 0);

        connector.Open("Old", olderSucceeds);
        ASSERT_TRUE(WaitUntil([&] { return connector.Saw("connect New"); }));
        // The older result was not published for the newer attempt.
        EXPECT_EQ(g_ConnectThreadRunning, 1);
        EXPECT_EQ(g_ConnectResult, 0);
        // The cancel mark is cleared once the newer attempt's own connect has begun.
        EXPECT_EQ(g_ConnectCancel, 0);
        const auto calls = connector.Calls();
        const auto older = std::find(calls.begin(), calls.end(), "connect Old");
        const auto newer = std::find(calls.begin(), calls.end(), "connect New");
        // Between the two connects the older connection is closed.
        EXPECT_NE(std::find(older, newer, "disconnect"), newer);

        connector.Open("New", true);
        ASSERT_TRUE(WaitUntil([] { return g_ConnectThreadRunning == 0; }));
        EXPECT_EQ(g_ConnectResult, 1);
    }
}

TEST(LoginAttempt, TheRealConnectionLogsInAndQuittingJoinsTheThread)
{
    Kelvor::Net::SetConnectDeadline(5);
    InitServerComms();
    // The dialogue expects "fred" while the typed name is "Fred", so the login only passes if the
    // name is lowered on the way to the server.
    TestServer server(LoginDialogue{.user = "fred", .password = "pw"}.Build());
    g_ServerHost = "127.0.0.1";
    g_ServerPort = std::to_string(server.Port());
    g_UserName = "Fred";
    g_Password = "pw";
    StartLoginAttempt();
    JoinLoginAttempts();  // as shut-down does, whatever the attempt is doing
    EXPECT_EQ(g_ConnectThreadRunning, 0);
    EXPECT_EQ(g_ConnectResult, 1);
    EXPECT_TRUE(g_ClientManager.isConnected());
    DisconnectFromServer();
    EXPECT_TRUE(server.WaitForPeerClose(0));
    // Puts back the 30-second deadline the other tests rely on.
    Kelvor::Net::SetConnectDeadline(30);
}
