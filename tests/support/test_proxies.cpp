/*
 * Runs small SOCKS 4/4a, SOCKS 5 and HTTP CONNECT proxies whose answers come from
 * TestProxyOptions. Each accepted client gets a Session that RunSession drives: it parses the
 * handshake for the configured kind, replies, and then either relays to a loopback port or keeps
 * reading until the client leaves. Every read during parsing goes through Need, which grows the
 * session buffer, mirrors the bytes into `received` under m_Mutex and notifies m_Changed so the
 * Wait methods wake. Reply is the one place where a configured fault replaces an answer. m_Stop,
 * set first by the destructor, ends the polling loops within about 20 ms.
 */
#include "support/test_proxies.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace testnet {

namespace {

// Need checks this only between reads, so a buffer can pass it by up to one 4096-byte chunk before
// the session is cut off.
constexpr std::size_t kMaxNegotiation = 16384;   // a client that sends more is cut off
// Upper bound on how long Relay keeps the target's bytes back while waiting for the client to read
// the proxy's reply; after it the relay starts anyway.
constexpr Millis kHoldLimit { 2000 };

// Each value is cast to char, so replies containing zero bytes can be written as plain lists, e.g.
// { 0, 0x5A, 0, 0, 0, 0, 0, 0 } gives an 8-byte string.
std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string out;
    for (unsigned v : values)
        out += static_cast<char>(v);
    return out;
}

// The numeric status of an "HTTP/1.x nnn ..." line; 0 for anything else.
int HttpStatus(const std::string& line)
{
    // For "HTTP/1.1 407 Proxy Authentication Required": the line is long enough, starts with
    // "HTTP/1.", has a space at index 8, and atoi from index 9 reads 407, stopping at the next
    // space.
    if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 || line[8] != ' ')
        return 0;
    return std::atoi(line.c_str() + 9);
}

} // namespace

// Whole three-byte groups become four characters, six bits each from a 24-bit value; the tail is
// then padded. One leftover byte gives two characters and "==", two leftover bytes give three
// characters and "=", and empty input gives an empty string.
std::string Base64(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// `buffer` and `position` are touched only by the session's own thread; the fields after the
// marker are also read by test threads through the query and Wait methods.
struct TestProxy::Session {
    std::thread thread;
    int fd = -1;
    std::string buffer;       // bytes read from the client, not yet relayed
    std::size_t position = 0; // negotiation bytes consumed
    // Under the proxy's mutex:
    std::string received;
    bool tunnelled = false;
    bool heldBack = false;    // the target's bytes were there while the hold went on
};

TestProxy::TestProxy(TestProxyOptions options)
    : m_Options(std::move(options))
{
    // Runs for each accepted socket. Adding the session under m_Mutex and notifying lets
    // Connections and the Wait methods see the new connection at once.
    m_Listener.Start([this](int fd) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        StartSession(m_Sessions, fd, [this](Session* session) { RunSession(session); });
        m_Changed.notify_all();
    });
}

TestProxy::~TestProxy()
{
    // The flag goes up before the joins, because the listener and the session loops only return
    // once they see m_Stop.
    m_Stop = true;
    m_Listener.Join();
    JoinSessions(m_Mutex, m_Sessions);
}

// Reads until at least `count` bytes past `position` are buffered. Returns false on stop, when the
// buffer grows past kMaxNegotiation, or on end of stream or a receive error.
bool TestProxy::Need(Session* session, std::size_t count)
{
    // `count` is relative to `position`: with position 8 and count 1, the loop runs until the
    // buffer holds 9 bytes.
    while (session->buffer.size() < session->position + count) {
        if (m_Stop || session->buffer.size() > kMaxNegotiation)
            return false;
        // Short waits let m_Stop be rechecked about every 20 ms while the client is quiet.
        if (!WaitReadable(session->fd, Millis(20)))
            continue;
        char chunk[4096];
        ssize_t n = ::recv(session->fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        session->buffer.append(chunk, static_cast<std::size_t>(n));
        // The buffer is private to this thread, but `received` is read by test threads, so only
        // that copy is taken under the lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        session->received.append(chunk, static_cast<std::size_t>(n));
        m_Changed.notify_all();
    }
    return true;
}

// At the configured fault stage, the real reply is replaced by garbage, a closed socket, or
// nothing. The function then returns false so the negotiation goes no further.
bool TestProxy::Reply(Session* session, ProxyStage stage, const std::string& bytes)
{
    if (m_Options.faultAt == stage) {
        switch (m_Options.fault) {
        case ProxyFault::Garbage:
            SendAll(session->fd, m_Options.garbage, &m_Stop);
            break;
        case ProxyFault::Close:
            CloseSocket(session->fd);
            break;
        case ProxyFault::Silent:
            break;
        }
        return false;
    }
    return SendAll(session->fd, bytes, &m_Stop);
}

bool TestProxy::NegotiateSocks4(Session* session, uint16_t* port)
{
    if (!Need(session, 8))
        return false;
    const std::string& b = session->buffer;
    *port = static_cast<uint16_t>((static_cast<unsigned char>(b[2]) << 8) | static_cast<unsigned char>(b[3]));
    bool byName = b[4] == 0 && b[5] == 0 && b[6] == 0 && b[7] != 0;
    session->position = 8;
    // The user ID, then for the 4a form the host name, each ended by a zero byte.
    for (int text = 0; text < (byName ? 2 : 1); ++text) {
        for (;;) {
            if (!Need(session, 1))
                return false;
            // The post-increment consumes each byte, so afterwards `position` sits just past the
            // final zero byte; anything later is forwarded by Relay as early tunnel data.
            if (session->buffer[session->position++] == '\0')
                break;
        }
    }
    uint8_t code = m_Options.socks4Code;
    // The reply is a zero version byte, the configured code and six zero bytes for port and
    // address.
    if (!Reply(session, ProxyStage::Connect, Bytes({ 0, code, 0, 0, 0, 0, 0, 0 })))
        return false;
    // The reply goes out for any code, but only 0x5A grants the tunnel.
    return code == 0x5A;
}

bool TestProxy::NegotiateSocks5(Session* session, uint16_t* port)
{
    auto byte = [session](std::size_t at) { return static_cast<unsigned char>(session->buffer[at]); };
    const bool needCredentials = !m_Options.user.empty();

    // The greeting is version, method count, then the methods. `position` is 0 here, so byte(1) is
    // the count and the method bytes start at index 2.
    if (!Need(session, 2) || !Need(session, 2 + byte(session->position + 1)))
        return false;
    bool offersNone = false, offersPassword = false;
    for (std::size_t i = 0; i < byte(1); ++i) {
        offersNone |= byte(2 + i) == 0x00;
        offersPassword |= byte(2 + i) == 0x02;
    }
    session->position = 2 + byte(1);
    int method = m_Options.socks5Method;
    if (method < 0)
        method = needCredentials ? (offersPassword ? 0x02 : 0xFF) : (offersNone ? 0x00 : 0xFF);
    // The method reply is sent even for 0xFF or a non-5 version byte, so the client sees it, but
    // negotiation then stops.
    if (!Reply(session, ProxyStage::Greeting, Bytes({ m_Options.socks5Version, static_cast<unsigned>(method) }))
        || method == 0xFF || m_Options.socks5Version != 5)
        return false;

    if (method == 0x02) {
        std::size_t at = session->position;
        // Read in stages because each length is known only once the bytes before it arrive. With
        // at = 3 and a two-byte user, this waits for index 7, where the password length sits.
        if (!Need(session, 2) || !Need(session, 2 + byte(at + 1) + 1))
            return false;
        std::size_t userLength = byte(at + 1);
        std::size_t passwordLength = byte(at + 2 + userLength);
        if (!Need(session, 3 + userLength + passwordLength))
            return false;
        std::string user = session->buffer.substr(at + 2, userLength);
        std::string password = session->buffer.substr(at + 3 + userLength, passwordLength);
        session->position = at + 3 + userLength + passwordLength;
        int status = m_Options.socks5AuthStatus;
        // A non-negative socks5AuthStatus is sent as is, even when the credentials match.
        if (status < 0)
            status = (user == m_Options.user && password == m_Options.password) ? 0 : 1;
        if (!Reply(session, ProxyStage::Auth, Bytes({ m_Options.socks5AuthVersion, static_cast<unsigned>(status) }))
            || status != 0)
            return false;
    }

    std::size_t at = session->position;
    if (!Need(session, 5))
        return false;
    // Address type 1 is 4 bytes of IPv4 and type 4 is 16 bytes of IPv6. Anything else is read as a
    // length-prefixed name, so a 9-byte host gives addressLength 10 and the port at at + 14.
    std::size_t addressLength = byte(at + 3) == 1 ? 4 : byte(at + 3) == 4 ? 16 : 1 + byte(at + 4);
    if (!Need(session, 4 + addressLength + 2))
        return false;
    std::size_t portAt = at + 4 + addressLength;
    *port = static_cast<uint16_t>((byte(portAt) << 8) | byte(portAt + 1));
    session->position = portAt + 2;
    uint8_t code = m_Options.socks5Reply;
    if (!Reply(session, ProxyStage::Connect, Bytes({ m_Options.socks5Version, code, 0, 1, 127, 0, 0, 1, 0, 0 })))
        return false;
    // A tunnel needs both a zero reply code and a real version 5 byte.
    return code == 0 && m_Options.socks5Version == 5;
}

bool TestProxy::NegotiateHttp(Session* session, uint16_t* port)
{
    std::size_t end;
    while ((end = session->buffer.find("\r\n\r\n")) == std::string::npos) {
        // Asks for one byte more than is buffered past `position`, so each pass reads at least one
        // new chunk before searching again.
        if (!Need(session, session->buffer.size() - session->position + 1))
            return false;
    }
    // The head keeps the last header line's CRLF, so the split below finds a terminator after
    // every line. `position` skips the blank line, and any bytes after it are left for Relay.
    std::string head = session->buffer.substr(0, end + 2);
    session->position = end + 4;

    std::vector<std::string> lines;
    for (std::size_t start = 0; start < head.size();) {
        std::size_t crlf = head.find("\r\n", start);
        lines.push_back(head.substr(start, crlf - start));
        start = crlf + 2;
    }
    // "CONNECT host:port HTTP/1.0"
    std::size_t space = lines[0].find(' ');
    // The colon is searched backwards from the second space: "CONNECT host:8080 HTTP/1.1" gives
    // 8080. Without a colon, `port` stays as the caller set it.
    std::size_t colon = lines[0].rfind(':', lines[0].find(' ', space + 1));
    if (colon != std::string::npos)
        *port = static_cast<uint16_t>(std::atoi(lines[0].c_str() + colon + 1));

    bool authorised = true;
    if (!m_Options.user.empty()) {
        std::string expected = "Proxy-Authorization: Basic " + Base64(m_Options.user + ":" + m_Options.password);
        authorised = false;
        // Authorisation needs a header line exactly equal to the expected one, so spacing and case
        // must match.
        for (const std::string& line : lines)
            authorised |= line == expected;
    }
    std::string status = m_Options.httpStatus;
    std::string reply;
    // A custom status line skips both the default status and the Proxy-Authenticate header.
    if (status.empty()) {
        status = authorised ? "HTTP/1.0 200 Connection established" : "HTTP/1.0 407 Proxy Authentication Required";
        if (!authorised)
            reply += "Proxy-Authenticate: Basic realm=\"test\"\r\n";
    }
    // Order of the reply: status line, any Proxy-Authenticate line, the configured headers, then
    // the blank line.
    reply = status + "\r\n" + reply;
    for (const std::string& header : m_Options.httpHeaders)
        reply += header + "\r\n";
    reply += "\r\n";
    if (!Reply(session, ProxyStage::Connect, reply))
        return false;
    // The tunnel is granted from the status actually sent, so a custom 2xx line also grants it.
    int code = HttpStatus(status);
    return code >= 200 && code <= 299;
}

void TestProxy::Relay(Session* session, uint16_t port)
{
    // If the loopback connect fails, the session never counts as tunnelled, and RunSession closes
    // the client.
    int target = ConnectLoopback(m_Options.targetPort != 0 ? m_Options.targetPort : port);
    if (target < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        session->tunnelled = true;
        m_Changed.notify_all();
    }
    if (m_Options.holdUntilReplyRead) {
        auto limit = std::chrono::steady_clock::now() + kHoldLimit;
        // Waits until PeerHasReadEverything reports true for the client socket, m_Stop is set, or
        // kHoldLimit passes, checking every 2 ms.
        while (!m_Stop && !PeerHasReadEverything(session->fd) && std::chrono::steady_clock::now() < limit) {
            pollfd pending { target, POLLIN, 0 };
            // A zero-timeout poll only peeks, so the target's bytes stay queued and still reach
            // the client later. heldBack is set once, the first time they are seen.
            if (!session->heldBack && ::poll(&pending, 1, 0) > 0) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                session->heldBack = true;
                m_Changed.notify_all();
            }
            std::this_thread::sleep_for(Millis(2));
        }
    }
    // Client bytes that arrived with the negotiation go to the target before the relay loop, which
    // keeps their order.
    std::string early = session->buffer.substr(session->position);
    if (!early.empty() && !SendAll(target, early, &m_Stop)) {
        CloseSocket(target);
        return;
    }
    while (!m_Stop) {
        pollfd fds[2] = { { session->fd, POLLIN, 0 }, { target, POLLIN, 0 } };
        // The 20 ms timeout lets m_Stop end an idle tunnel.
        if (::poll(fds, 2, 20) <= 0)
            continue;
        bool ended = false;
        for (int i = 0; i < 2 && !ended; ++i) {
            if (fds[i].revents == 0)
                continue;
            int from = i == 0 ? session->fd : target;
            int to = i == 0 ? target : session->fd;
            char chunk[4096];
            ssize_t n = ::recv(from, chunk, sizeof chunk, 0);
            // End of stream, a receive error or a failed send on either side ends the whole
            // tunnel, and both directions stop.
            ended = n <= 0 || !SendAll(to, std::string(chunk, static_cast<std::size_t>(n)), &m_Stop);
        }
        if (ended)
            break;
    }
    CloseSocket(target);
}

void TestProxy::RunSession(Session* session)
{
    uint16_t port = 0;
    bool granted = false;
    // `port` receives the port the client asked for; Relay uses it only when targetPort is 0.
    switch (m_Options.kind) {
    case ProxyKind::Socks4:
        granted = NegotiateSocks4(session, &port);
        break;
    case ProxyKind::Socks5:
        granted = NegotiateSocks5(session, &port);
        break;
    case ProxyKind::Http:
        granted = NegotiateHttp(session, &port);
        break;
    }
    if (granted) {
        Relay(session, port);
    } else {
        // Refused or broken: keep recording until the client gives up.
        while (!m_Stop && session->fd >= 0) {
            if (!WaitReadable(session->fd, Millis(20)))
                continue;
            char chunk[4096];
            ssize_t n = ::recv(session->fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            std::lock_guard<std::mutex> lock(m_Mutex);
            session->received.append(chunk, static_cast<std::size_t>(n));
            m_Changed.notify_all();
        }
    }
    // The client socket is closed on every path, whether the tunnel ran or was refused.
    CloseSocket(session->fd);
}

std::string TestProxy::Received(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // `connection` indexes m_Sessions; an index out of range gives an empty string rather than
    // failing.
    return connection < m_Sessions.size() ? m_Sessions[connection]->received : std::string {};
}

std::size_t TestProxy::Connections() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sessions.size();
}

bool TestProxy::Tunnelled(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return connection < m_Sessions.size() && m_Sessions[connection]->tunnelled;
}

bool TestProxy::WaitForBytes(std::size_t count, std::size_t connection, Millis timeout) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The predicate is re-evaluated under m_Mutex each time Need, Relay or a new session notifies
    // m_Changed; the result is false if the timeout passes first.
    return m_Changed.wait_for(lock, timeout, [&] {
        return connection < m_Sessions.size() && m_Sessions[connection]->received.size() >= count;
    });
}

bool TestProxy::WaitForHeldBack(std::size_t connection, Millis timeout) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, timeout,
                              [&] { return connection < m_Sessions.size() && m_Sessions[connection]->heldBack; });
}

bool TestProxy::WaitForTunnel(std::size_t connection, Millis timeout) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, timeout,
                              [&] { return connection < m_Sessions.size() && m_Sessions[connection]->tunnelled; });
}

} // namespace testnet
