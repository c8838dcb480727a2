#pragma once
// Small SOCKS 4/4a, SOCKS 5 and HTTP CONNECT proxies for tests, on 127.0.0.1 with ephemeral
// ports. Their replies come from the test; they record the exact bytes each client sent
// during the negotiation and, once they grant a tunnel, relay both ways to a port on
// 127.0.0.1 (never anywhere else).
#include "support/test_sockets.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

enum class ProxyKind { Socks4, Socks5, Http };

// The negotiation stage at which a proxy can misbehave. SOCKS 4 and HTTP have only Connect.
enum class ProxyStage { None, Greeting, Auth, Connect };
enum class ProxyFault {
    Garbage,   // sends `garbage` instead of the reply and keeps the connection open
    Close,     // closes the connection instead of replying
    Silent,    // never replies
};

struct TestProxyOptions {
    ProxyKind kind = ProxyKind::Socks5;
    // Tunnels go to 127.0.0.1 and this port; 0 takes the port the request names.
    uint16_t targetPort = 0;
    // SOCKS 5 and HTTP: when a user is set, the proxy asks for credentials and checks them.
    std::string user {};
    std::string password {};

    // SOCKS 4: the reply code (0x5A granted, 0x5B to 0x5D refused).
    uint8_t socks4Code = 0x5A;
    // SOCKS 5: the method the proxy selects; -1 picks 0x02 when credentials are required and
    // offered, else 0x00 when offered, else 0xFF.
    int socks5Method = -1;
    uint8_t socks5Version = 5;        // version byte of the method and connect replies
    int socks5AuthStatus = -1;        // -1: 0 when the credentials match, else 1
    uint8_t socks5AuthVersion = 1;
    uint8_t socks5Reply = 0;          // connect reply code (0 succeeded, 1 to 8 refusals)
    // HTTP: the status line; empty gives "HTTP/1.0 200 Connection established", or
    // "HTTP/1.0 407 Proxy Authentication Required" when credentials are required and wrong.
    std::string httpStatus {};
    std::vector<std::string> httpHeaders {};   // header lines after the status line

    ProxyStage faultAt = ProxyStage::None;
    ProxyFault fault = ProxyFault::Garbage;
    std::string garbage = std::string("\x13\x37garbage\r\n", 11);

    // Holds the target's first bytes back until the client has read the proxy's reply (the
    // client drops whatever shares a chunk with a SOCKS reply). The wait is bounded.
    bool holdUntilReplyRead = true;
};

class TestProxy {
public:
    explicit TestProxy(TestProxyOptions options);
    ~TestProxy();
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    uint16_t Port() const { return m_Listener.Port(); }

    // The exact bytes a connection sent before its tunnel opened (or the proxy gave up).
    std::string Received(std::size_t connection = 0) const;
    std::size_t Connections() const;
    // True once the connection's tunnel to the target is open.
    bool Tunnelled(std::size_t connection = 0) const;
    // Waits until the connection has sent at least `count` negotiation bytes.
    bool WaitForBytes(std::size_t count, std::size_t connection = 0, Millis timeout = Millis(10000)) const;
    bool WaitForTunnel(std::size_t connection = 0, Millis timeout = Millis(10000)) const;
    // Waits until the target has sent bytes that the hold (holdUntilReplyRead) keeps back.
    bool WaitForHeldBack(std::size_t connection = 0, Millis timeout = Millis(10000)) const;

private:
    struct Session;
    void RunSession(Session* session);
    bool Need(Session* session, std::size_t count);
    bool Reply(Session* session, ProxyStage stage, const std::string& bytes);
    bool NegotiateSocks4(Session* session, uint16_t* port);
    bool NegotiateSocks5(Session* session, uint16_t* port);
    bool NegotiateHttp(Session* session, uint16_t* port);
    void Relay(Session* session, uint16_t port);

    TestProxyOptions m_Options;
    std::atomic<bool> m_Stop { false };
    LoopbackListener m_Listener { m_Stop };

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    std::vector<std::unique_ptr<Session>> m_Sessions;
};

// Standard Base64 (RFC 2045 alphabet, "=" padding), for checking Basic authorisation.
std::string Base64(const std::string& bytes);

} // namespace testnet
