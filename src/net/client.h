#pragma once
// The protocol client: turns received lines into commands and runs them, keeping the state
// of a table being received. Used by one thread at a time (the one running the passes).
#include "net/command.h"

#include <memory>
#include <string>

namespace Kelvor::Plix {

class Client : public CommandContext {
public:
    explicit Client(ClientManager* manager);
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    virtual void registerCommands(CommandSet& commands);
    virtual void onConnected() {}
    virtual void onDisconnected() {}
    virtual void onUnknownPacket(const Packet& packet);
    virtual void executeCommand(ClientCommand* command);
    virtual void print(const std::string& text);

    void initCommands() { registerCommands(m_Commands); }
    // One received line. Never throws: a failing command is reported and dropped.
    void onLine(const std::string& line);
    std::unique_ptr<ClientCommand> createCommand(const Packet& packet);

    void openTable(std::unique_ptr<TabularClientCommand> command);
    void closeTable() { m_OpenTable.reset(); }
    bool isTableOpen() const { return m_OpenTable != nullptr; }

    void send(const Packet& packet);
    ClientManager* getManager() const { return m_Manager; }
    const CommandSet& getCommands() const { return m_Commands; }

private:
    void runRow(const std::string& line);
    void endTable();

    ClientManager* m_Manager;
    std::unique_ptr<TabularClientCommand> m_OpenTable;
    CommandSet m_Commands;
};

} // namespace Kelvor::Plix
