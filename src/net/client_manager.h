#pragma once
// Owns the one connection and the attached protocol client: received lines go to the client,
// packets from the client go out on the connection.
#include "net/connection_object.h"
#include "net/packet.h"

#include <atomic>
#include <string>

namespace Kelvor::Plix {

class Client;

class ClientManager : public Kelvor::Net::Receiver {
public:
    ClientManager(std::string host, int port, std::string user, std::string password);
    ~ClientManager() override;
    ClientManager(const ClientManager&) = delete;
    ClientManager& operator=(const ClientManager&) = delete;

    void setServer(std::string host, int port, std::string user, std::string password);
    // Registers the client's commands; tells the old and new client when connected.
    void setClient(Client* client);
    // The connect phase unless connected; on success the client's commands are registered
    // again and it is told.
    void connect();
    // A line from the server, handed to the client.
    void receive(const std::string& line) override;
    // Closes the connection once; later calls do nothing.
    void close() override;
    void deliverLine(const std::string& line);
    // Writes the packet's normal form and LF; dropped when no connection is open.
    void send(const Packet& packet);
    bool isConnected() const { return m_Connected.load(); }

    Kelvor::Net::Connection& getConnection() { return m_Connection; }

private:
    std::atomic<bool> m_Connected{false};
    std::string m_Host;
    int m_Port;
    std::string m_User;
    std::string m_Password;
    Kelvor::Net::Connection m_Connection;
    Client* m_Client = nullptr;
};

} // namespace Kelvor::Plix
