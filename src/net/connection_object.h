#pragma once
// The object through which the client manager owns one connection record: it runs the
// connect phase (TCP connection, proxy, registry redirect, login) with a deadline on the
// calling thread, sends lines and receives them through the socket layer's line callback.
#include <mutex>
#include <string>

struct ConnectionRecord;

namespace Kelvor::Net {

// A sink of lines.
class Receiver {
public:
    virtual ~Receiver() = default;
    virtual void receive(const std::string& line) = 0;
    virtual void close() = 0;
};

class Connection : public Receiver {
public:
    explicit Connection(Receiver* owner);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the record unless one is open; false when that failed (see errorText).
    bool open(const char* host, int port, const char* user, const char* password,
              const char* clientId);
    // Opens and runs the connect phase until logged in (with a user) or connected
    // (without), an error, a lost connection or the deadline. True when done in time.
    bool connect(const char* host, int port, const char* user, const char* password,
                 const char* clientId, double timeoutSeconds);
    void disconnect();
    bool isOpen() const;

    // Sends the line followed by LF; dropped when not open. Callable from any thread.
    void receive(const std::string& line) override;
    void close() override;
    // A line arrived: passed on to the owner.
    virtual void lineReceived(const char* line);

    // Text of the last failure ("Connection timed out", a socket error text).
    std::string errorText() const;
    // The record held (null when not open); for the layer's own tests.
    ConnectionRecord* record() const;

private:
    void failConnect(const std::string& text);

    Receiver* m_Owner;
    mutable std::recursive_mutex m_Lock; // guards m_Record against sends from other threads
    ConnectionRecord* m_Record = nullptr;
    std::string m_ErrorText = "Unknown error";
};

// The socket layer's line callback: a null line disconnects the record's owner.
void ConnectionLineCallback(ConnectionRecord* record, const char* line);

// Deadline of the connect phase that the client manager uses (30 seconds); tests shorten it.
void SetConnectDeadline(double seconds);
double GetConnectDeadline();

} // namespace Kelvor::Net
