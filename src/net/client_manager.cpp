#include "net/client_manager.h"

#include "net/client.h"
#include "platform/window.h"

namespace Kelvor::Plix {

ClientManager::ClientManager(std::string host, int port, std::string user, std::string password)
    : m_Host(std::move(host)), m_Port(port), m_User(std::move(user)), m_Password(std::move(password)),
      m_Connection(this)
{
}

ClientManager::~ClientManager()
{
    close();
}

void ClientManager::setServer(std::string host, int port, std::string user, std::string password)
{
    m_Host = std::move(host);
    m_Port = port;
    m_User = std::move(user);
    m_Password = std::move(password);
}

void ClientManager::setClient(Client* client)
{
    if (m_Connected && m_Client != nullptr) m_Client->onDisconnected();
    m_Client = client;
    if (m_Client == nullptr) return;
    m_Client->initCommands();
    if (m_Connected) m_Client->onConnected();
}

void ClientManager::connect()
{
    if (m_Connected) return;
    // A table cut off by a lost connection must not take the new connection's lines as rows.
    if (m_Client != nullptr) m_Client->closeTable();
    if (!m_Connection.connect(m_Host.c_str(), m_Port, m_User.c_str(), m_Password.c_str(), nullptr,
                              Kelvor::Net::GetConnectDeadline()))
        return;
    if (m_Client != nullptr) {
        m_Client->initCommands();
        m_Client->onConnected();
    }
    m_Connected = true;
}

void ClientManager::receive(const std::string& line)
{
    deliverLine(line);
}

void ClientManager::deliverLine(const std::string& line)
{
    if (m_Client != nullptr) m_Client->onLine(line);
    // Screens look at what the line brought on their next pass: an idle loop must not sleep on it.
    WakeMainLoop();
}

void ClientManager::close()
{
    // A lost connection on the network thread and a disconnect on another may meet here.
    if (!m_Connected.exchange(false)) return;
    if (m_Client != nullptr) m_Client->onDisconnected();
    m_Connection.disconnect();
}

void ClientManager::send(const Packet& packet)
{
    m_Connection.receive(packet.toString());
}

} // namespace Kelvor::Plix
