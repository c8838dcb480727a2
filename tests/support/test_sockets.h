#pragma once
// Plain loopback socket helpers shared by the test server, the test proxies and tests that
// play a client by hand. Everything listens on and connects to 127.0.0.1 only.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

using Millis = std::chrono::milliseconds;

// A listening socket on 127.0.0.1 with an ephemeral port; -1 on failure.
int ListenLoopback(uint16_t* port);
// A blocking socket connected to 127.0.0.1:port; -1 on failure.
int ConnectLoopback(uint16_t port);
// Waits until fd is readable (or closed by the peer); false on timeout.
bool WaitReadable(int fd, Millis timeout);
// Sends every byte, waiting while the socket is full, until done, an error, `stop` or the
// timeout. Never raises SIGPIPE.
bool SendAll(int fd, const std::string& bytes, const std::atomic<bool>* stop = nullptr,
             Millis timeout = Millis(5000));
void CloseSocket(int& fd);

// True when the socket of this process at the other end of fd has no unread bytes, so the
// next bytes sent on fd arrive in a chunk of their own. False when it holds bytes or when
// that socket is not in this process.
bool PeerHasReadEverything(int fd);

// A listening socket on 127.0.0.1 with an ephemeral port and a thread that accepts on it,
// handing each connection (TCP_NODELAY set) to a callback until `stop` is set. The owner
// sets `stop` before the listener is destroyed.
class LoopbackListener {
public:
    explicit LoopbackListener(const std::atomic<bool>& stop) : m_Stop(stop) {}
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens and starts accepting; called once the owner can take connections.
    void Start(std::function<void(int fd)> accepted);
    // Waits for the accepting thread to end (after `stop` is set).
    void Join();
    uint16_t Port() const { return m_Port; }

private:
    const std::atomic<bool>& m_Stop;
    int m_Fd = -1;
    uint16_t m_Port = 0;
    std::thread m_Thread;
};

// The threaded services (test server, test proxies) run each connection as a session on a
// thread of its own; a Session has at least `int fd` and `std::thread thread`.

// Adds a session for fd and starts its thread on `run`. The caller holds the list's mutex.
template <class Session, class Run>
void StartSession(std::vector<std::unique_ptr<Session>>& sessions, int fd, Run run)
{
    auto session = std::make_unique<Session>();
    session->fd = fd;
    Session* raw = session.get();
    sessions.push_back(std::move(session));
    raw->thread = std::thread([raw, run] { run(raw); });
}

// Waits for every session's thread, once no more are being started. The sessions take the
// mutex as they run, so it is held only while the list is read.
template <class Session>
void JoinSessions(std::mutex& mutex, const std::vector<std::unique_ptr<Session>>& sessions)
{
    std::vector<Session*> all;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& session : sessions)
            all.push_back(session.get());
    }
    for (Session* session : all) {
        if (session->thread.joinable())
            session->thread.join();
    }
}

// A client end for tests that play the client by hand.
class LoopbackClient {
public:
    explicit LoopbackClient(uint16_t port);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool Connected() const { return m_Fd >= 0; }
    int Fd() const { return m_Fd; }
    bool Send(const std::string& bytes);
    bool SendLine(const std::string& line) { return Send(line + "\n"); }
    // The next line without its LF (and a CR before it); false on timeout or close.
    bool ReadLine(std::string* line, Millis timeout = Millis(5000));
    // Exactly n bytes; false on timeout or close.
    bool ReadBytes(std::size_t n, std::string* bytes, Millis timeout = Millis(5000));
    // True when the server closes the connection within the timeout (pending bytes are skipped).
    bool WaitClosed(Millis timeout = Millis(5000));
    void Close() { CloseSocket(m_Fd); }

private:
    bool Fill(Millis timeout);
    int m_Fd = -1;
    std::string m_Pending;
};

} // namespace testnet
