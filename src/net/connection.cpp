/*
 * Runs every connection on one poll loop. Records live in a singly linked list. Each pass gathers
 * the sockets of connecting, connected and output-pending records, polls them once, then finishes
 * connects, reads and dispatches lines, or flushes queued output. Closing a record only frees its
 * contents and marks it CONN_CLOSED; it stays linked until the end of a pass reaps it, so a pass
 * never follows a deleted next pointer. Writes may come from other threads through each record's
 * output lock; a write that finds the link broken marks the record lost, and the next pass calls
 * the line callback with a null line. Host look-up runs on a detached thread bounded by the
 * deadline and the cancel flag.
 */
#include "net/connection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "net/dialogues.h"
#include "net/proxy.h"
#include "platform/clock.h"
#include "platform/trace.h"

namespace {

// The list, the reap flag and every record's reading side belong to the thread that runs
// passes; the lock keeps closes and opens from other threads out of a pass in progress.
std::recursive_mutex s_ListLock;
// New records are pushed at the front, so the list runs newest first.
ConnectionRecord* s_Head = nullptr;
// Set when a record is closed; a pass deletes closed records only at its end.
bool s_Reap = false;
// Null stands for connection_default_line, which Callback and connections_set_line_callback put in
// its place.
std::atomic<ConnectionLineCallback_t> s_Callback{nullptr};
// How long each pass waits in poll.
std::atomic<int> s_TimeoutMs{1000};
// 0 means no deadline; in that case RemainingMs allows 30000 ms for a look-up.
std::atomic<uint32_t> s_DeadlineMs{0};
// While this is set, RemainingMs returns 0, so a waiting look-up gives up within one 100 ms slice.
std::atomic<bool> s_Cancelled{false};

std::mutex s_ErrorLock;
std::string s_ErrorText = "Unknown error";

// Records past the limit get no events this pass and are watched again on a later one; a
// connecting record needs room in both counts.
constexpr int kMaxWatched = 64; // per set, as the readiness sets of old held
constexpr int kDefaultLookupMs = 30000;

void SetErrorText(std::string text)
{
    std::lock_guard<std::mutex> hold(s_ErrorLock);
    s_ErrorText = std::move(text);
}

ConnectionLineCallback_t Callback()
{
    ConnectionLineCallback_t cb = s_Callback.load();
    return cb != nullptr ? cb : connection_default_line;
}

int RemainingMs()
{
    if (s_Cancelled.load()) return 0;
    const uint32_t deadline = s_DeadlineMs.load();
    if (deadline == 0) return kDefaultLookupMs;
    // The unsigned difference cast to signed handles a deadline already passed: deadline 5000 and
    // clock 5200 give 4294967096, read as -200, so the result is 0.
    const int32_t left = static_cast<int32_t>(deadline - GetTime());
    return left > 0 ? left : 0;
}

// Called with the output lock held: the queue is given up and the next pass reports the
// connection as lost.
void MarkLost(ConnectionRecord* record, int error, const char* why)
{
    record->state = CONN_ERROR;
    // Unsent bytes are dropped, and because the state is now CONN_ERROR, connection_write returns
    // -1 from here on.
    record->output.clear();
    // Read and cleared by the next connections_poll, which then calls the line callback with a
    // null line.
    record->lostPending = true;
    socket_error_text_for(error);
    DebugOut("%08x %s", static_cast<unsigned>(record->socket), why);
}

bool TransientError(int error)
{
    // These codes only mean "try again later", not a broken connection.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Hands one received line to the consumer of the record's mode at this moment.
void Dispatch(ConnectionRecord* record, char* line, size_t length)
{
    // The mode is read for each line, so a mode change made while one line is handled steers the
    // next line of the same read.
    switch (record->mode) {
    case MODE_LOGGED_IN: Callback()(record, line); break;
    case MODE_PROXY: proxy_step(record, line, length); break;
    case MODE_REGISTRY: OnRegistryLine(record, line); break;
    default: OnLoginLine(record, line); break;
    }
}

// The mode is settled in order: login when a user is given, otherwise logged in; a "registry" host
// prefix overrides that; a proxy overrides everything. For example, "registryexample" becomes host
// "example" in registry mode.
ConnectionRecord* OpenRecord(const char* host, int port, const char* user, const char* password,
                             const char* clientId, bool allowRegistry)
{
    // A null host becomes empty, which resolve_host then rejects.
    if (host == nullptr) host = "";
    ConnectionRecord* record = connections_new();
    if (user != nullptr) {
        record->user = user;
        record->password = password != nullptr ? password : "";
        record->mode = MODE_LOGIN;
    } else {
        record->mode = MODE_LOGGED_IN;
    }
    // Only connection_open allows the prefix; redirected connections never take it.
    if (allowRegistry && std::strncmp(host, "registry", 8) == 0) {
        host += 8;
        record->registry = true;
        record->mode = MODE_REGISTRY;
    }
    if (clientId != nullptr) record->clientId = clientId;

    std::string connectHost = host;
    int connectPort = port;
    record->proxyType = proxy_type();
    if (record->proxyType != PROXY_NONE) {
        // The real target is kept for the proxy negotiation, while the socket itself goes to the
        // proxy.
        record->targetHost = host;
        record->targetPort = port;
        connectHost = proxy_host();
        connectPort = proxy_port();
        record->mode = MODE_PROXY;
    }

    // May block for up to RemainingMs while the name is looked up.
    const uint32_t address = resolve_host(connectHost.c_str());
    if (address == 0) {
        DebugOut("Failed to lookup server '%s'", connectHost.c_str());
        // The failed record is closed and left for the reap, and the caller gets null.
        connection_close(record);
        return nullptr;
    }
    const int sock = socket_connect(address, connectPort);
    if (sock < 0) {
        DebugOut("Failed to connect to the server");
        connection_close(record);
        return nullptr;
    }
    record->socket = sock;
    // The connect is still in progress; a later pass sees it finish in FinishConnect.
    record->state = CONN_CONNECTING;
    return record;
}

// The TCP connection of a connecting record is made or has failed.
void FinishConnect(ConnectionRecord* record, short revents)
{
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR holds the outcome of the non-blocking connect.
    if (getsockopt(record->socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    // Readiness without POLLOUT, such as a hang-up alone, counts as a refused connection.
    if (error == 0 && (revents & POLLOUT) == 0) error = ECONNREFUSED;
    if (error != 0) {
        socket_error_text_for(error);
        record->state = CONN_ERROR;
        return;
    }
    record->state = CONN_CONNECTED;
    {
        // Writes made while connecting were queued; the lock keeps a concurrent write from
        // changing the queue during this check.
        std::lock_guard<std::mutex> hold(record->outputLock);
        if (!record->output.empty()) record->state = CONN_OUTPUT_PENDING;
    }
    // Queued bytes are flushed before any proxy step, keeping their order.
    if (record->state == CONN_OUTPUT_PENDING) connection_write(record, nullptr, 0);
    if (record->proxyType != PROXY_NONE) {
        record->mode = MODE_PROXY;
        record->proxyStep = 0;
        // The negotiation's first step runs with no line, before any reply has arrived.
        proxy_step(record, nullptr, 0);
    }
}

void Reap()
{
    // Walking by pointer-to-link removes a record at the head and in the middle the same way.
    ConnectionRecord** link = &s_Head;
    while (*link != nullptr) {
        ConnectionRecord* record = *link;
        if (record->state == CONN_CLOSED) {
            *link = record->next;
            // The only place a record is deleted, and only under the list lock at the end of a
            // pass.
            delete record;
        } else {
            link = &record->next;
        }
    }
    s_Reap = false;
}

} // namespace

ConnectionRecord* connections_new()
{
    auto* record = new ConnectionRecord;
    // Other threads may open records while a pass runs, so the push is done under the lock.
    std::lock_guard<std::recursive_mutex> hold(s_ListLock);
    record->next = s_Head;
    s_Head = record;
    return record;
}

ConnectionRecord* connection_open(const char* host, int port, const char* user,
                                  const char* password, const char* clientId)
{
    return OpenRecord(host, port, user, password, clientId, true);
}

ConnectionRecord* connection_open_redirect(const char* host, int port, const char* user,
                                           const char* password)
{
    return OpenRecord(host, port, user, password, nullptr, false);
}

void connection_close(ConnectionRecord* record)
{
    if (record == nullptr) return;
    // The lock is recursive: closing a redirect re-enters this function while the lock is held,
    // and callbacks run by a pass already hold it.
    std::lock_guard<std::recursive_mutex> hold(s_ListLock);
    // Setting -1 afterwards keeps a second close from closing the same number again.
    if (record->state != CONN_IDLE && record->socket >= 0) ::close(record->socket);
    record->socket = -1;
    // A redirect that nobody took over (the phase ended first) would otherwise stay open.
    ConnectionRecord* redirect = record->redirect;
    record->redirect = nullptr;
    // The record stays linked, marked closed, until the next pass reaps it.
    connection_free(record);
    s_Reap = true;
    // The state check keeps an already closed redirect from being closed twice.
    if (redirect != nullptr && redirect->state != CONN_CLOSED) connection_close(redirect);
}

void connection_free(ConnectionRecord* record)
{
    // Runs under the output lock, so a concurrent connection_write sees CONN_CLOSED and returns -1
    // instead of touching the emptied queue.
    std::lock_guard<std::mutex> hold(record->outputLock);
    record->state = CONN_CLOSED;
    // Swapping with an empty string releases the queue's memory, not just its contents.
    std::string().swap(record->output);
    record->input.Release();
    // The password is overwritten before it is released.
    if (record->password) std::fill(record->password->begin(), record->password->end(), '\0');
    record->user.reset();
    record->password.reset();
    record->clientId.reset();
    record->targetHost.reset();
}

void connections_set_reap()
{
    std::lock_guard<std::recursive_mutex> hold(s_ListLock);
    s_Reap = true;
}

int connections_poll()
{
    std::vector<pollfd> fds;
    {
        std::lock_guard<std::recursive_mutex> hold(s_ListLock);
        // Writers that found a connection lost leave the report to the pass.
        for (ConnectionRecord* r = s_Head; r != nullptr; r = r->next) {
            // exchange clears the flag so that each loss is reported once; closed records are
            // skipped.
            if (r->state != CONN_CLOSED && r->lostPending.exchange(false)) Callback()(r, nullptr);
        }
        int reading = 0, writing = 0;
        for (ConnectionRecord* r = s_Head; r != nullptr; r = r->next) {
            // -1 marks records that have no slot in fds this pass.
            r->pollIndex = -1;
            short events = 0;
            switch (r->state.load()) {
            case CONN_CONNECTING:
                if (reading < kMaxWatched && writing < kMaxWatched) {
                    events = POLLIN | POLLOUT;
                    ++reading;
                    ++writing;
                }
                break;
            case CONN_CONNECTED:
                if (reading < kMaxWatched) {
                    events = POLLIN;
                    ++reading;
                }
                break;
            case CONN_OUTPUT_PENDING:
                if (writing < kMaxWatched) {
                    events = POLLOUT;
                    ++writing;
                }
                break;
            default: break;
            }
            if (events != 0 && r->socket >= 0) {
                r->pollIndex = static_cast<int>(fds.size());
                fds.push_back(pollfd{r->socket, events, 0});
            }
        }
    }

    // poll runs without the list lock so other threads can open, close and write meanwhile; a
    // record closed during the wait stays linked until the reap, so the loop below can still read
    // it.
    const int ready = ::poll(fds.data(), fds.size(), s_TimeoutMs.load());
    std::lock_guard<std::recursive_mutex> hold(s_ListLock);
    if (ready < 0) {
        const int error = errno;
        // An interrupted poll counts as an empty pass.
        if (TransientError(error)) return 0;
        socket_error_text_for(error);
        // Returning -1 ends connections_run.
        return -1;
    }
    if (ready > 0) {
        for (ConnectionRecord* r = s_Head; r != nullptr; r = r->next) {
            if (r->pollIndex < 0) continue;
            const short revents = fds[static_cast<size_t>(r->pollIndex)].revents;
            r->pollIndex = -1;
            if (revents == 0) continue;
            const int state = r->state;
            if (state == CONN_CONNECTING) {
                FinishConnect(r, revents);
            } else if (state == CONN_CONNECTED) {
                if (connection_read(r) < 0) {
                    Callback()(r, nullptr);
                    // The callback may have closed records, so the rest of this pass is skipped;
                    // poll reports their readiness again on the next pass.
                    break;
                }
            } else if (state == CONN_OUTPUT_PENDING) {
                if (connection_write(r, nullptr, 0) < 0) {
                    // The loss is reported right here, so the flag MarkLost set is cleared to
                    // avoid a second report.
                    r->lostPending = false;
                    Callback()(r, nullptr);
                    break;
                }
            }
        }
    }
    // Deletion waits until no pointer into the list is still in use by the pass.
    if (s_Reap) Reap();
    return 0;
}

int connections_run(const std::atomic<bool>* stop)
{
    // With a null stop flag, the loop ends only when a pass fails.
    while (stop == nullptr || !stop->load()) {
        if (connections_poll() < 0) return -1;
    }
    return 0;
}

int connection_read_line(ConnectionRecord* record, bool receive, char** line, size_t* length)
{
    // Only the first call of a read touches the socket; later calls take lines already buffered.
    if (receive) {
        size_t room = 0;
        char* space = record->input.ReceiveSpace(room);
        // No room left means a line longer than the buffer, which is treated as an error.
        if (space == nullptr) {
            record->state = CONN_ERROR;
            socket_error_text_for(EMSGSIZE);
            DebugOut("%08x input line too long", static_cast<unsigned>(record->socket));
            return -1;
        }
        const ssize_t got = ::recv(record->socket, space, room, 0);
        // Nothing to read yet, which is not an error.
        if (got < 0 && TransientError(errno)) return 0;
        if (got <= 0) {
            // A zero-byte recv means the peer closed the connection, reported as ECONNRESET.
            const int error = got == 0 ? ECONNRESET : errno;
            record->state = CONN_ERROR;
            socket_error_text_for(error);
            DebugOut("Read error: %d", socket_error_code(error));
            return -1;
        }
        record->input.Received(static_cast<size_t>(got));
    }
    const bool negotiating = record->mode == MODE_PROXY;
    if (negotiating && (record->proxyType == PROXY_SOCKS4 || record->proxyType == PROXY_SOCKS5)) {
        // A SOCKS reply is binary and is taken whole, even when it came in pieces; what the
        // server sent right behind it stays for the dialogue (servers speak first).
        const size_t held = record->input.HeldCount();
        const auto* bytes = reinterpret_cast<const unsigned char*>(record->input.Held());
        const size_t needed = proxy_reply_needed(record, bytes, held);
        // Not enough bytes yet; the next read adds to them.
        if (held == 0 || held < needed) return 0;
        *line = const_cast<char*>(record->input.Held());
        *length = needed;
        record->input.Consume(needed);
        return 1;
    }
    const bool http = negotiating && record->proxyType == PROXY_HTTP;
    // All other cases take the next line from the buffer, passing the http flag while negotiating
    // with an HTTP proxy.
    return record->input.NextLine(http, *line, *length) ? 1 : 0;
}

int connection_read(ConnectionRecord* record)
{
    // A record that has already failed reports the loss straight away.
    if (record->state == CONN_ERROR) return -1;
    bool first = true;
    for (;;) {
        char* line = nullptr;
        size_t length = 0;
        const int got = connection_read_line(record, first, &line, &length);
        first = false;
        if (got < 0) return -1;
        if (got == 0) return 0;
        Dispatch(record, line, length);
        const int state = record->state;
        // Stops once a handler has closed or failed the record, leaving any further held lines
        // unread.
        if (state != CONN_CONNECTED && state != CONN_OUTPUT_PENDING) return 0;
    }
}

// Returns the bytes sent now, 0 when everything was queued, or -1 when the record can no longer
// write. Example: 10 new bytes with an empty queue, where send takes 4, return 4, queue the other
// 6 and set CONN_OUTPUT_PENDING.
int connection_write(ConnectionRecord* record, const void* data, size_t length)
{
    std::lock_guard<std::mutex> hold(record->outputLock);
    const int state = record->state;
    if (state != CONN_CONNECTING && state != CONN_CONNECTED && state != CONN_OUTPUT_PENDING)
        return -1;
    const char* bytes = static_cast<const char*>(data);
    std::string& queue = record->output;
    if (state == CONN_CONNECTING) { // sent once the connection is made
        // The queue is capped even before the connection is made; going over the cap marks the
        // record lost.
        if (queue.size() + length > kMaxQueuedOutput) {
            MarkLost(record, ENOBUFS, "output queue overflow");
            return -1;
        }
        queue.append(bytes, length);
        return 0;
    }

    size_t flushed = 0;
    // Older queued bytes go out first to keep the stream in order.
    if (!queue.empty()) {
        const ssize_t sent = ::send(record->socket, queue.data(), queue.size(), MSG_NOSIGNAL);
        if (sent < 0 && !TransientError(errno)) {
            MarkLost(record, errno, "send failed");
            return -1;
        }
        // A transient failure sends nothing and leaves the queue as it was.
        flushed = sent > 0 ? static_cast<size_t>(sent) : 0;
        queue.erase(0, flushed);
        record->state = queue.empty() ? CONN_CONNECTED : CONN_OUTPUT_PENDING;
    }
    // A call with no data is a flush, which is how the poll pass and FinishConnect use it.
    if (length == 0) return static_cast<int>(flushed);

    size_t now = 0;
    // New bytes are sent directly only when nothing older still waits; otherwise they all go
    // behind the queue.
    if (queue.empty()) {
        const ssize_t sent = ::send(record->socket, bytes, length, MSG_NOSIGNAL);
        if (sent < 0 && !TransientError(errno)) {
            MarkLost(record, errno, "send failed");
            return -1;
        }
        now = sent > 0 ? static_cast<size_t>(sent) : 0;
        if (now == length) {
            record->state = CONN_CONNECTED;
            return static_cast<int>(now);
        }
    }
    if (queue.size() + (length - now) > kMaxQueuedOutput) {
        MarkLost(record, ENOBUFS, "output queue overflow");
        return -1;
    }
    queue.append(bytes + now, length - now);
    record->state = CONN_OUTPUT_PENDING;
    return static_cast<int>(now);
}

namespace {

std::string FormatText(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // The size is measured on a copy because vsnprintf uses up the va_list it is given.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An empty result or a format error gives an empty string.
    if (needed <= 0) return {};
    // One extra byte holds the terminator vsnprintf writes, and it is trimmed away afterwards.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    return text;
}

} // namespace

int connection_printf(ConnectionRecord* record, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatText(format, args);
    va_end(args);
    const int result = connection_write(record, text.data(), text.size());
    std::fill(text.begin(), text.end(), '\0'); // may have held a PASS value
    return result;
}

ConnectionLineCallback_t connections_set_line_callback(ConnectionLineCallback_t callback)
{
    // The previous callback is returned, or the default when none was set, so a caller can restore
    // it.
    ConnectionLineCallback_t previous = s_Callback.exchange(callback);
    return previous != nullptr ? previous : connection_default_line;
}

void connection_default_line(ConnectionRecord*, const char* line)
{
    if (line == nullptr)
        std::printf("*** Connection lost. ***\n");
    else
        std::printf("%s\n", line);
}

void connections_set_timeout(int seconds)
{
    // For example, 2 seconds become 2000 ms.
    s_TimeoutMs = seconds * 1000;
}

void connections_set_timeout_ms(int milliseconds)
{
    // Negative values become 0, so poll returns at once.
    s_TimeoutMs = milliseconds < 0 ? 0 : milliseconds;
}

void connections_set_deadline(uint32_t deadlineMs)
{
    s_DeadlineMs = deadlineMs;
}

void connections_cancel(bool cancel)
{
    s_Cancelled = cancel;
}

bool connections_cancelled()
{
    return s_Cancelled.load();
}

uint32_t resolve_host(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        socket_error_text_for(11001);
        return 0;
    }
    in_addr direct{};
    // A dotted address is converted directly, without starting a thread.
    if (inet_pton(AF_INET, text, &direct) == 1) return ntohl(direct.s_addr);

    // The system's look-up cannot be cancelled, so it runs on its own thread and is given up
    // (left to finish alone) when the deadline comes first.
    struct Lookup {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        uint32_t address = 0;
    };
    // Shared so that the detached thread keeps the state alive after this function returns on a
    // timeout.
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, name = std::string(text)] {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            uint32_t address = 0;
            if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found != nullptr)
                address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
            if (found != nullptr) freeaddrinfo(found);
            std::lock_guard<std::mutex> hold(lookup->lock);
            lookup->address = address;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        socket_error_text_for(10067);
        return 0;
    }
    std::unique_lock<std::mutex> hold(lookup->lock);
    // In slices, so that a cancel ends the wait soon.
    while (!lookup->finished) {
        // The remaining time is checked each slice: with 250 ms left, the waits are about 100, 100
        // and 50 ms.
        const int left = RemainingMs();
        if (left <= 0) {
            socket_error_text_for(ETIMEDOUT);
            return 0;
        }
        lookup->done.wait_for(hold, std::chrono::milliseconds(std::min(left, 100)));
    }
    // An address of 0 means the look-up failed.
    if (lookup->address == 0) socket_error_text_for(11001);
    return lookup->address;
}

int socket_connect(uint32_t address, int port)
{
    // Out-of-range ports fail before any socket is made.
    if (port < 0 || port > 65535) {
        socket_error_text_for(EINVAL);
        return -1;
    }
    // The socket is non-blocking, so connect returns at once and the poll loop finishes it.
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        const int error = errno;
        DebugOut("socket_connect(socket()): %s", std::strerror(error));
        socket_error_text_for(error);
        return -1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(address);
    // EINPROGRESS is the normal answer of a non-blocking connect, not a failure.
    if (::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        const int error = errno;
        ::close(sock);
        socket_error_text_for(error);
        return -1;
    }
    return sock;
}

void socket_error_text()
{
    socket_error_text_for(errno);
}

void socket_error_text_for(int error)
{
    SetErrorText(socket_error_string(socket_error_code(error)));
}

std::string last_socket_error()
{
    std::lock_guard<std::mutex> hold(s_ErrorLock);
    return s_ErrorText;
}

bool sockets_start()
{
    return true; // nothing to start; sends use MSG_NOSIGNAL, so SIGPIPE stays untouched
}

void sockets_stop() {}

int socket_listen(int* port)
{
    // Listens on loopback only; a port of 0 or a null pointer lets the system choose, and
    // getsockname reads back the chosen port.
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return -1;
    const int on = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port != nullptr ? *port : 0));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(sock, 5) != 0 ||
        getsockname(sock, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        ::close(sock);
        return -1;
    }
    if (port != nullptr) *port = ntohs(at.sin_port);
    return sock;
}

int socket_accept(int listener, uint32_t* address, int* port)
{
    sockaddr_in from{};
    socklen_t size = sizeof from;
    // Accepted sockets are non-blocking, like connected ones.
    const int sock = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &size,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (sock < 0) return -1;
    if (address != nullptr) *address = ntohl(from.sin_addr.s_addr);
    if (port != nullptr) *port = ntohs(from.sin_port);
    return sock;
}

int socket_printf(int socket, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatText(format, args);
    va_end(args);
    // A single send with no queue: it may send only part of the text, and it returns -1 on
    // failure.
    return static_cast<int>(::send(socket, text.data(), text.size(), MSG_NOSIGNAL));
}
