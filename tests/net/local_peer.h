#pragma once
// A one-connection TCP peer on 127.0.0.1 that plays a script of expected and sent bytes on
// its own thread: a stand-in server or proxy for the connection layer's tests. After the
// script it keeps the connection open (recording what arrives) until it is destroyed, or
// relays to another local port when the script says so.
#include "support/wait_until.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct PeerStep {
    enum Kind { Expect, ExpectLine, Send, Close, Relay, Pause } kind;
    std::string data;
    int value = 0;
};

inline PeerStep Expect(std::string bytes) { return {PeerStep::Expect, std::move(bytes)}; }
// Up to and including the next LF.
inline PeerStep ExpectLine(std::string line) { return {PeerStep::ExpectLine, std::move(line)}; }
inline PeerStep Send(std::string bytes) { return {PeerStep::Send, std::move(bytes)}; }
inline PeerStep CloseConnection() { return {PeerStep::Close, {}}; }
inline PeerStep RelayTo(int port) { return {PeerStep::Relay, {}, port}; }
inline PeerStep PauseMs(int ms) { return {PeerStep::Pause, {}, ms}; }

class LocalPeer {
public:
    explicit LocalPeer(std::vector<PeerStep> script) : LocalPeer(std::vector<std::vector<PeerStep>>{std::move(script)}) {}
    // One script per connection, accepted one after the other: the next connection is taken
    // once the client has closed the previous one.
    explicit LocalPeer(std::vector<std::vector<PeerStep>> scripts) : m_Scripts(std::move(scripts))
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::listen(m_Listener, 4);
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&at), &size);
        m_Port = ntohs(at.sin_port);
        m_Thread = std::thread([this] { Run(); });
    }
    ~LocalPeer()
    {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Socket >= 0) ::close(m_Socket);
        ::close(m_Listener);
    }
    LocalPeer(const LocalPeer&) = delete;
    LocalPeer& operator=(const LocalPeer&) = delete;

    int Port() const { return m_Port; }
    // Every byte received, in order.
    std::string Received() const
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Received;
    }
    // Empty while every step went as expected; else what went wrong first.
    std::string Failure() const
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Failure;
    }
    bool ScriptDone() const { return m_Done; }
    // Whether the client closed its end (seen after the script).
    bool PeerClosed() const { return m_PeerClosed; }

    // Waits (bounded) until the script has run; true when it did.
    bool WaitDone(int ms = 5000) const
    {
        return WaitUntil([this] { return m_Done.load(); }, ms, 5);
    }

private:
    bool Readable(int fd, int ms)
    {
        pollfd p{fd, POLLIN, 0};
        for (int waited = 0; waited < ms && !m_Stop; waited += 20)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }
    // Reads one byte; false on timeout, close or stop.
    bool ReadByte(char& c)
    {
        if (m_PendingAt == m_Pending.size()) {
            if (!Readable(m_Socket, 5000)) return false;
            char buffer[4096];
            const ssize_t n = ::recv(m_Socket, buffer, sizeof buffer, 0);
            if (n <= 0) {
                m_PeerClosed = true;
                return false;
            }
            m_Pending.assign(buffer, static_cast<size_t>(n));
            m_PendingAt = 0;
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Received.append(buffer, static_cast<size_t>(n));
        }
        c = m_Pending[m_PendingAt++];
        return true;
    }
    void Sleep(int ms)
    {
        for (int waited = 0; waited < ms && !m_Stop; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Fail(const std::string& what)
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (m_Failure.empty()) m_Failure = what;
    }
    static std::string Printable(const std::string& s)
    {
        std::string out;
        for (unsigned char c : s) {
            if (c >= 32 && c < 127) {
                out += static_cast<char>(c);
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            }
        }
        return out;
    }

    void Run()
    {
        for (size_t i = 0; i < m_Scripts.size() && !m_Stop; ++i) {
            if (!Readable(m_Listener, 10000)) {
                Fail("no connection");
                break;
            }
            if (m_Socket >= 0) ::close(m_Socket);
            m_Socket = ::accept(m_Listener, nullptr, nullptr);
            m_Pending.clear();
            m_PendingAt = 0;
            m_PeerClosed = false;
            if (!RunScript(m_Scripts[i], i + 1 == m_Scripts.size())) break;
        }
        m_Done = true;
    }

    // False when the script failed.
    bool RunScript(const std::vector<PeerStep>& script, bool last)
    {
        for (const PeerStep& step : script) {
            if (m_Stop) return false;
            switch (step.kind) {
            case PeerStep::Expect: {
                std::string got;
                char c;
                while (got.size() < step.data.size() && ReadByte(c)) got += c;
                if (got != step.data) {
                    Fail("expected \"" + Printable(step.data) + "\", got \"" + Printable(got) + "\"");
                    return false;
                }
                break;
            }
            case PeerStep::ExpectLine: {
                std::string got;
                char c;
                while (ReadByte(c)) {
                    got += c;
                    if (c == '\n') break;
                }
                if (got != step.data) {
                    Fail("expected line \"" + Printable(step.data) + "\", got \"" + Printable(got) + "\"");
                    return false;
                }
                break;
            }
            case PeerStep::Send:
                ::send(m_Socket, step.data.data(), step.data.size(), MSG_NOSIGNAL);
                break;
            case PeerStep::Close:
                ::close(m_Socket);
                m_Socket = -1;
                return true;
            case PeerStep::Pause:
                Sleep(step.value);
                break;
            case PeerStep::Relay:
                if (last) m_Done = true;
                Relay(step.value);
                return true;
            }
        }
        if (last) m_Done = true;
        // Record what else arrives until the client closes (or the test ends).
        char c;
        while (!m_Stop) {
            if (m_PendingAt == m_Pending.size() && !Readable(m_Socket, 50)) continue;
            if (!ReadByte(c)) break;
        }
        return true;
    }

    // Pumps bytes between the client and a local port until either side closes.
    void Relay(int port)
    {
        const int out = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(out, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            Fail("relay connect failed");
            ::close(out);
            return;
        }
        if (m_PendingAt < m_Pending.size())
            ::send(out, m_Pending.data() + m_PendingAt, m_Pending.size() - m_PendingAt, MSG_NOSIGNAL);
        char buffer[4096];
        while (!m_Stop) {
            pollfd p[2] = {{m_Socket, POLLIN, 0}, {out, POLLIN, 0}};
            if (::poll(p, 2, 20) <= 0) continue;
            bool ended = false;
            for (int i = 0; i < 2; ++i) {
                if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    ended = true;
                    break;
                }
                ::send(p[1 - i].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
            }
            if (ended) break;
        }
        ::close(out);
    }

    std::vector<std::vector<PeerStep>> m_Scripts;
    std::string m_Pending; // received, not yet taken by the script
    size_t m_PendingAt = 0;
    int m_Listener = -1;
    int m_Socket = -1;
    int m_Port = 0;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_PeerClosed{false};
    mutable std::mutex m_Lock;
    std::string m_Received;
    std::string m_Failure;
};
