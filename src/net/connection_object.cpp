/*
 * Wraps one socket-layer record in an object guarded by a recursive lock. open asks the layer for
 * a record and claims it by setting its owner; connect then runs poll passes on the calling thread
 * until the phase ends, adopting any record a registry redirect opened. disconnect hands the
 * record back to the layer and tells the owner. Received lines come back through
 * ConnectionLineCallback, which the static SocketLayer object installs, and go on to the owner;
 * sends from any thread take the same lock.
 */
#include "net/connection_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "net/connection.h"
#include "platform/clock.h"

namespace Kelvor::Net {

namespace {

std::atomic<int> s_ConnectDeadlineMs{30000};

// Installs the line callback and starts the sockets for the program's whole life.
struct SocketLayerObject {
    SocketLayerObject()
    {
        connections_set_line_callback(ConnectionLineCallback);
        sockets_start();
    }
    ~SocketLayerObject() { sockets_stop(); }
};

} // namespace

// Constructed during static initialisation, so the callback and sockets are ready before any
// Connection opens; they are stopped at program exit.
SocketLayerObject SocketLayer;

void SetConnectDeadline(double seconds)
{
    // Clamped to 0..3600 seconds and rounded to milliseconds: 2.5 gives 2500 ms, -1 gives 0.
    s_ConnectDeadlineMs = static_cast<int>(std::lround(std::clamp(seconds, 0.0, 3600.0) * 1000.0));
}

double GetConnectDeadline()
{
    return s_ConnectDeadlineMs.load() / 1000.0;
}

Connection::Connection(Receiver* owner) : m_Owner(owner) {}

Connection::~Connection()
{
    disconnect();
}

bool Connection::open(const char* host, int port, const char* user, const char* password,
                      const char* clientId)
{
    if (isOpen()) return true;
    // The layer call runs outside m_Lock; the lock is taken only to publish the record or the
    // error text.
    ConnectionRecord* record = connection_open(host, port, user, password, clientId);
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (record == nullptr) {
        m_ErrorText = last_socket_error();
        return false;
    }
    // Claiming the record lets ConnectionLineCallback route its lines to this object.
    record->owner = this;
    m_Record = record;
    return true;
}

bool Connection::connect(const char* host, int port, const char* user, const char* password,
                         const char* clientId, double timeoutSeconds)
{
    if (isOpen()) return true;
    const uint32_t limit = static_cast<uint32_t>(std::lround(std::max(0.0, timeoutSeconds) * 1000.0));
    const uint32_t start = GetTime();
    // Name look-ups, also those of a registry redirect, end by the same deadline.
    connections_set_deadline((start + limit) | 1u);
    if (!open(host, port, user, password, clientId)) {
        connections_set_deadline(0);
        return false;
    }

    bool timedOut = false;
    for (;;) {
        ConnectionRecord* record = nullptr;
        ConnectionRecord* replaced = nullptr;
        {
            std::lock_guard<std::recursive_mutex> hold(m_Lock);
            // A registry redirect parks its new record in redirect; it is taken over here, and the
            // old record is closed outside the lock.
            if (m_Record != nullptr && m_Record->redirect != nullptr) {
                replaced = m_Record;
                m_Record = replaced->redirect;
                replaced->redirect = nullptr;
                m_Record->owner = this;
            }
            record = m_Record;
        }
        if (replaced != nullptr) connection_close(replaced);
        if (record == nullptr) break; // lost; handled below

        const int state = record->state;
        // With a user the phase ends at login or an error; without one, it ends once the TCP
        // connection stands or fails.
        const bool over = user != nullptr
            ? record->mode == MODE_LOGGED_IN || state == CONN_ERROR
            : state == CONN_CONNECTED || state == CONN_OUTPUT_PENDING || state == CONN_ERROR;
        const uint32_t elapsed = GetTime() - start;
        const int left = elapsed >= limit ? 0 : static_cast<int>(limit - elapsed);
        // Lines that are already there are taken in, but a finished phase waits for nothing.
        // Short slices, so that a cancel ends the phase soon.
        connections_set_timeout_ms(over ? 0 : std::min(left, 100));
        connections_poll();
        // isOpen turns false when the lost-connection callback disconnected the object during the
        // pass.
        if (!isOpen() || over) break;
        if (GetTime() - start >= limit || connections_cancelled()) {
            timedOut = true;
            break;
        }
    }
    // Restores the one-second pass wait and the default look-up limit for the passes that follow.
    connections_set_timeout(1);
    connections_set_deadline(0);

    ConnectionRecord* failed = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(m_Lock);
        // A null record here means the connection was lost, and disconnect has already closed it.
        if (m_Record == nullptr) {
            m_ErrorText = last_socket_error();
            return false;
        }
        if (!timedOut && m_Record->state != CONN_ERROR) return true;
        failed = m_Record;
        m_Record = nullptr;
        m_ErrorText = timedOut ? "Connection timed out" : last_socket_error();
    }
    connection_close(failed);
    return false;
}

void Connection::disconnect()
{
    ConnectionRecord* record = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(m_Lock);
        record = m_Record;
        m_Record = nullptr;
    }
    // Only the call that takes the record closes it and notifies the owner, so repeated calls do
    // this once.
    if (record == nullptr) return;
    connection_close(record);
    if (m_Owner != nullptr) m_Owner->close();
}

bool Connection::isOpen() const
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    return m_Record != nullptr;
}

void Connection::receive(const std::string& line)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    // Holding m_Lock keeps disconnect from taking the record away during the write.
    if (m_Record != nullptr) connection_printf(m_Record, "%s\n", line.c_str());
}

void Connection::close()
{
    disconnect();
}

void Connection::lineReceived(const char* line)
{
    if (m_Owner != nullptr) m_Owner->receive(line);
}

std::string Connection::errorText() const
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    return m_ErrorText;
}

ConnectionRecord* Connection::record() const
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    return m_Record;
}

void ConnectionLineCallback(ConnectionRecord* record, const char* line)
{
    Connection* owner = record->owner;
    // Lines of a record the object no longer holds, such as one replaced by a redirect, are
    // dropped.
    if (owner == nullptr || owner->record() != record) return;
    if (line == nullptr)
        owner->disconnect();
    else
        owner->lineReceived(line);
}

} // namespace Kelvor::Net
