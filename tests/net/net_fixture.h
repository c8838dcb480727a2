#pragma once
// Shared pieces of the connection layer's tests: an owner that records what it is given,
// the login dialogue as a peer script, and pass-running helpers.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/connection_object.h"
#include "net/dialogues.h"
#include "net/proxy.h"
#include "net/local_peer.h"
#include "platform/clock.h"
#include "support/test_server.h"

class RecordingOwner : public Kelvor::Net::Receiver {
public:
    void receive(const std::string& line) override
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Lines.push_back(line);
    }
    void close() override { ++m_Closes; }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Lines;
    }
    int Closes() const { return m_Closes; }

private:
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Lines;
    std::atomic<int> m_Closes{0};
};

// Runs passes until the condition holds or the time is up.
inline bool PollUntil(const std::function<bool()>& done, int ms = 3000)
{
    connections_set_timeout_ms(20);
    const uint32_t start = GetTime();
    while (!done()) {
        if (GetTime() - start > static_cast<uint32_t>(ms)) {
            connections_set_timeout(1);
            return false;
        }
        connections_poll();
    }
    connections_set_timeout(1);
    return true;
}

constexpr const char* kUser = "bob";
constexpr const char* kTypedPassword = "Sw0rdfish!";

// A name with an empty label: the resolver refuses it at once, without asking a name server.
constexpr const char* kUnresolvableHost = "no-such-host..invalid";

inline std::string Prepared() { return PreparePassword(kTypedPassword); }

// The server's side of the login dialogue up to CONNECT OK.
inline std::vector<PeerStep> LoginSteps(const std::string& seed = "0123456789abcdef",
                                        const std::string& user = kUser)
{
    return {
        Send("LOGIN\r\n"),
        ExpectLine("PROTOCOL 0.1\n"),
        Send("PROTOCOL OK\r\n"),
        ExpectLine("USER " + user + "\n"),
        Send("SEED " + seed + "\r\n"),
        ExpectLine("PASS " + testnet::PassValue(seed, Prepared()) + "\n"),
        Send("CONNECT OK\r\n"),
    };
}

inline std::vector<PeerStep> Concat(std::vector<PeerStep> a, const std::vector<PeerStep>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// No proxy and a clean module for every test.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProxy(PROXY_NONE, "", 0, "", "");
        g_LoginErrorText.clear();
        g_RegistryFailureText.clear();
    }
    void TearDown() override
    {
        SetProxy(PROXY_NONE, "", 0, "", "");
        connections_set_timeout_ms(0); // reap what the test closed, without waiting
        connections_poll();
        connections_set_timeout(1);
    }
};
