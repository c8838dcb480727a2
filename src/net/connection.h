#pragma once
// The procedural socket layer: a list of connection records, one readiness pass at a time,
// line framing, queued writes, name look-up and the socket error texts. It does not know
// what the lines mean; each received line goes to the consumer of the record's mode.
//
// Passes are run by one thread at a time (the connecting thread, later the network thread).
// Writes may come from any thread: a record's output queue has its own lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "net/line_framer.h"

namespace Kelvor::Net { class Connection; }

// Record states; the numbers are fixed (the connect phase and the poller test them).
enum : int {
    CONN_IDLE = 0,            // socket given up during a redirect
    CONN_CONNECTING = 1,
    CONN_CONNECTED = 2,
    CONN_OUTPUT_PENDING = 4,  // watched for writing only until the queue has drained
    CONN_CLOSED = 5,          // freed at the end of the pass
    CONN_ERROR = 6,
};

// Consumers of received lines.
enum : int {
    MODE_LOGIN = 0,           // 0 to 3: the login dialogue, step by step
    MODE_LOGIN_PROTOCOL = 1,
    MODE_LOGIN_USER = 2,
    MODE_LOGIN_PASS = 3,
    MODE_LOGGED_IN = 4,       // the line callback
    MODE_PROXY = 5,           // the proxy negotiation
    MODE_REGISTRY = 6,        // the registry dialogue
};

// Output held for a record beyond this closes the connection as lost.
constexpr size_t kMaxQueuedOutput = 1u << 20;

struct ConnectionRecord {
    std::atomic<int> state{CONN_CONNECTING};
    int socket = -1;
    std::optional<std::string> user;      // none: logged in as soon as connected
    std::optional<std::string> password;  // the prepared password
    std::optional<std::string> clientId;  // sent instead of the user to the registry
    LineFramer input;
    std::mutex outputLock;                // guards output and the 2 <-> 4 state changes
    std::string output;                   // queued bytes, always whole lines
    int mode = MODE_LOGGED_IN;
    int proxyType = 0;                    // proxy kind when the record was opened
    int proxyStep = 0;
    int httpStatus = 0;                   // status of the HTTP proxy's answer
    int httpLines = 0;                    // lines of that answer so far
    std::optional<std::string> targetHost; // the real server when a proxy is used
    int targetPort = 0;
    bool registry = false;                // talks to a registry server
    ConnectionRecord* redirect = nullptr; // opened by the registry dialogue
    Kelvor::Net::Connection* owner = nullptr;
    std::atomic<bool> lostPending{false}; // a writer found it lost; the next pass reports it
    int pollIndex = -1;                   // position in the current pass, -1 when not watched
    ConnectionRecord* next = nullptr;
};

// A line arrived (line not null) or the connection was lost (line null).
using ConnectionLineCallback_t = void (*)(ConnectionRecord* record, const char* line);

// A new record linked at the head of the list (the newest comes first).
ConnectionRecord* connections_new();
// Opens a record and starts a non-blocking TCP connection; null on failure (the error
// text says why). A host text beginning with "registry" selects the registry dialogue.
ConnectionRecord* connection_open(const char* host, int port, const char* user,
                                  const char* password, const char* clientId);
// The same for a host named by a registry redirect: never the registry dialogue.
ConnectionRecord* connection_open_redirect(const char* host, int port, const char* user,
                                           const char* password);
void connection_close(ConnectionRecord* record);
void connection_free(ConnectionRecord* record);
// One pass; -1 when the readiness test failed.
int connections_poll();
// Runs passes until one fails (-1) or *stop becomes true (0).
int connections_run(const std::atomic<bool>* stop);
// Bytes sent now (0 when queued), -1 when the record is in error or was lost. No bytes:
// only flushes. Thread-safe against the poller's flush.
int connection_write(ConnectionRecord* record, const void* data, size_t length);
int connection_printf(ConnectionRecord* record, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Reads one chunk and hands its lines to their consumers; -1 when the connection is lost.
int connection_read(ConnectionRecord* record);
// Receives (on the first call of a readiness) and cuts the next line: 1 with a line,
// 0 when no whole line is held, -1 when the connection was lost.
int connection_read_line(ConnectionRecord* record, bool receive, char** line, size_t* length);
ConnectionLineCallback_t connections_set_line_callback(ConnectionLineCallback_t callback);
void connection_default_line(ConnectionRecord* record, const char* line);

// Readiness wait of one pass.
void connections_set_timeout(int seconds);
void connections_set_timeout_ms(int milliseconds);
// Name look-ups and connects made until this moment (GetTime milliseconds) end by it;
// 0 gives each look-up the default of 30 seconds.
void connections_set_deadline(uint32_t deadlineMs);
// While set, name look-ups and connect phases give up at once (the program is quitting).
void connections_cancel(bool cancel);
bool connections_cancelled();
// Marks that closed records await freeing at the end of the pass.
void connections_set_reap();

// IPv4 address in host byte order, 0 when unknown.
uint32_t resolve_host(const char* text);
int socket_connect(uint32_t address, int port);
// Sets the current error text from the last socket error (errno).
void socket_error_text();
void socket_error_text_for(int error);
std::string last_socket_error();
// Text of a socket error number of the table ("Connection refused." ...).
std::string socket_error_string(int wsaCode);
// The table's number for a system error number (itself when it has none).
int socket_error_code(int error);
bool sockets_start();
void sockets_stop();

// Not used by the client; for servers in tools and tests.
int socket_listen(int* port);
int socket_accept(int listener, uint32_t* address, int* port);
int socket_printf(int socket, const char* format, ...) __attribute__((format(printf, 2, 3)));
