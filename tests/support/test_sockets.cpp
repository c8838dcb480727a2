/*
 * Implements the loopback helpers with POSIX sockets. ListenLoopback binds port 0 and reads back
 * the port the kernel chose. LoopbackListener polls its socket every 20 ms, so it can see `stop`,
 * and hands each accepted fd to its callback. LoopbackClient keeps received bytes in m_Pending:
 * ReadLine and ReadBytes cut from that buffer and call Fill only when it lacks what they need.
 * SendAll and WaitReadable serve both sides, and PeerHasReadEverything finds the far end of a
 * connection among this process's own descriptors.
 */
#include "support/test_sockets.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace testnet {

namespace {

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

} // namespace

int ListenLoopback(uint16_t* port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Port 0 asks the kernel for a free ephemeral port, and getsockname below reports which one it
    // picked.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // On any failure the socket is closed, -1 is returned and *port is left untouched.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int ConnectLoopback(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // TCP_NODELAY stops the kernel from holding back short lines, and it is set only once connect
    // has succeeded; a failure here is ignored.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool WaitReadable(int fd, Millis timeout)
{
    pollfd p { fd, POLLIN, 0 };
    int r;
    do {
        // An EINTR restarts poll with the full timeout again.
        r = ::poll(&p, 1, static_cast<int>(timeout.count()));
    } while (r < 0 && errno == EINTR);
    // Any reported event counts, so a hangup or error also returns true and the caller's recv then
    // reports it.
    return r > 0;
}

bool SendAll(int fd, const std::string& bytes, const std::atomic<bool>* stop, Millis timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (stop != nullptr && stop->load())
            return false;
        // MSG_NOSIGNAL turns a broken pipe into an error instead of SIGPIPE, and MSG_DONTWAIT
        // keeps the loop from blocking, so `stop` and the deadline are checked between attempts.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Waits at most 20 ms for room, ignoring the result, because the loop checks everything
        // again anyway.
        pollfd p { fd, POLLOUT, 0 };
        ::poll(&p, 1, 20);
    }
    return true;
}

void CloseSocket(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        // Resetting to -1 makes a second call do nothing.
        fd = -1;
    }
}

bool PeerHasReadEverything(int fd)
{
    sockaddr_in mine {}, peer {};
    socklen_t length = sizeof mine;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &length) != 0)
        return false;
    length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return false;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        return false;
    bool drained = false;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        long other = std::strtol(entry->d_name, &end, 10);
        // Skips names that are not plain numbers, such as "." and "..", and fd itself.
        if (end == entry->d_name || *end != '\0' || other == fd)
            continue;
        sockaddr_in local {}, remote {};
        socklen_t a = sizeof local, b = sizeof remote;
        // getsockname fails on descriptors that are not sockets, so those are skipped.
        if (::getsockname(static_cast<int>(other), reinterpret_cast<sockaddr*>(&local), &a) != 0
            || !SameAddress(local, peer))
            continue;
        if (::getpeername(static_cast<int>(other), reinterpret_cast<sockaddr*>(&remote), &b) != 0
            || !SameAddress(remote, mine))
            continue;
        int waiting = 0;
        drained = ::ioctl(static_cast<int>(other), FIONREAD, &waiting) == 0 && waiting == 0;
        // Stops at the first socket that matches; when none matches, drained stays false.
        break;
    }
    ::closedir(dir);
    return drained;
}

LoopbackListener::~LoopbackListener()
{
    // Join comes before CloseSocket so the accepting thread never polls a closed fd; it returns
    // only once `stop` is set.
    Join();
    CloseSocket(m_Fd);
}

void LoopbackListener::Start(std::function<void(int fd)> accepted)
{
    m_Fd = ListenLoopback(&m_Port);
    // On failure no thread starts and Port() stays 0.
    if (m_Fd < 0)
        return;
    m_Thread = std::thread([this, accepted = std::move(accepted)] {
        while (!m_Stop) {
            if (!WaitReadable(m_Fd, Millis(20)))
                continue;
            int fd = ::accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // The callback runs on the accepting thread, so the next accept waits until it
            // returns.
            accepted(fd);
        }
    });
}

void LoopbackListener::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

LoopbackClient::LoopbackClient(uint16_t port)
    : m_Fd(ConnectLoopback(port))
{
}

LoopbackClient::~LoopbackClient()
{
    CloseSocket(m_Fd);
}

bool LoopbackClient::Send(const std::string& bytes)
{
    return m_Fd >= 0 && SendAll(m_Fd, bytes);
}

bool LoopbackClient::Fill(Millis timeout)
{
    if (m_Fd < 0 || !WaitReadable(m_Fd, timeout))
        return false;
    char chunk[4096];
    // A single recv of up to 4096 bytes; 0 (peer closed) or an error returns false and leaves
    // m_Pending as it was.
    ssize_t n = ::recv(m_Fd, chunk, sizeof chunk, 0);
    if (n <= 0)
        return false;
    m_Pending.append(chunk, static_cast<std::size_t>(n));
    return true;
}

bool LoopbackClient::ReadLine(std::string* line, Millis timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::size_t lf = m_Pending.find('\n');
        if (lf != std::string::npos) {
            // Example: "OK\r\nX" gives lf=3 and end=2, so the line is "OK", 4 bytes are erased and
            // "X" stays pending.
            std::size_t end = (lf > 0 && m_Pending[lf - 1] == '\r') ? lf - 1 : lf;
            *line = m_Pending.substr(0, end);
            m_Pending.erase(0, lf + 1);
            return true;
        }
        // The time left is worked out again on each pass, so all the Fill calls together stay
        // within the timeout; on failure a partial line stays in m_Pending.
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Fill(left))
            return false;
    }
}

bool LoopbackClient::ReadBytes(std::size_t n, std::string* bytes, Millis timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_Pending.size() < n) {
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Fill(left))
            return false;
    }
    *bytes = m_Pending.substr(0, n);
    m_Pending.erase(0, n);
    return true;
}

bool LoopbackClient::WaitClosed(Millis timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_Fd >= 0) {
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(m_Fd, left))
            return false;
        char chunk[4096];
        // Received bytes are thrown away; 0 or an error means closed.
        ssize_t n = ::recv(m_Fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return true;
    }
    // Reached only when the client never connected.
    return true;
}

} // namespace testnet
