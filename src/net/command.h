#pragma once
// Server commands: every received line is turned into a command object cloned from the
// prototype registered for its word, executed once (or once per row for tables), and deleted.
#include "net/packet.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kelvor::Plix {

class Client;
class ClientManager;

// Whatever made a command; the protocol client in practice.
class CommandContext {
public:
    virtual ~CommandContext() = default;
};

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_Message(std::move(message)) {}
    const char* what() const noexcept override { return m_Message.c_str(); }

private:
    std::string m_Message;
};

// Thrown by Command::requireFields for a field that reads empty.
class PacketMissingFieldException {
public:
    explicit PacketMissingFieldException(std::string name) : m_Name(std::move(name)) {}
    const std::string& getName() const { return m_Name; }

private:
    std::string m_Name;
};

class Command {
public:
    Command(const Packet& packet, CommandContext* context) : m_Packet(packet), m_Context(context) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual void execute() = 0;
    // A new command of the same class for one received line.
    virtual std::unique_ptr<Command> clone(const Packet& packet, CommandContext* context) const = 0;
    virtual void init() {}

    std::string getField(const std::string& key) const { return m_Packet.getField(key); }
    const std::string& getName() const { return m_Packet.getName(); }
    const Packet& getPacket() const { return m_Packet; }
    CommandContext* getContext() const { return m_Context; }
    // Each argument up to a null names a field that must not read empty.
    void requireFields(const char* name, ...) const;

protected:
    Packet m_Packet;
    CommandContext* m_Context;
};

class ClientCommand : public Command {
public:
    ClientCommand(const Packet& packet, CommandContext* context);
    void init() override;
    virtual bool isTabular() const { return false; }
    Client* getClient() const { return m_Client; }
    void printMessage() const;

protected:
    Client* m_Client;
};

// A command whose reply is a table: the opening line, a header line, rows, then ".".
// execute runs once per row with the row's cells as fields named by the header.
class TabularClientCommand : public ClientCommand {
public:
    using ClientCommand::ClientCommand;
    bool isTabular() const override { return true; }

    void setOpeningLine(const std::string& line) { m_OpeningLine = line; }
    void setHeader(const std::string& line);
    void setRow(const std::string& line);
    bool hasHeader() const { return !m_HeaderCells.empty(); }
    // Runs once the closing "." has come after a header and every row ran: the reply is
    // whole. A table cut off by a lost connection, or with a row that failed, never does.
    virtual void onWholeReply() {}
    void markRowFailed() { m_RowFailed = true; }
    bool isWhole() const { return hasHeader() && !m_RowFailed; }
    // Builds the row's packet and runs execute; throws Exception when the row has another
    // number of cells than the header (the row is then not run).
    void doExecute();

    const std::vector<std::string>& getHeaderCells() const { return m_HeaderCells; }
    const std::vector<std::string>& getRowCells() const { return m_RowCells; }

private:
    std::vector<std::string> m_RowCells;
    std::vector<std::string> m_HeaderCells;
    std::string m_OpeningLine;
    bool m_RowFailed = false;
};

// Gives a command class its clone; Base is ClientCommand or TabularClientCommand.
template <class Derived, class Base = ClientCommand>
class ClonableCommand : public Base {
public:
    using Base::Base;
    std::unique_ptr<Command> clone(const Packet& packet, CommandContext* context) const override
    {
        return std::make_unique<Derived>(packet, context);
    }
};

} // namespace Kelvor::Plix

// Command word -> prototype. Filled before the network thread reads from it.
class CommandSet {
public:
    CommandSet() = default;
    CommandSet(const CommandSet&) = delete;
    CommandSet& operator=(const CommandSet&) = delete;

    // A word already present keeps its first prototype.
    void add(std::unique_ptr<Kelvor::Plix::Command> prototype);
    // A new command for the packet's word, initialised; null for an unknown word.
    std::unique_ptr<Kelvor::Plix::Command> create(const Packet& packet,
                                                  Kelvor::Plix::CommandContext* context) const;
    const Kelvor::Plix::Command* find(const std::string& word) const;
    size_t size() const { return m_Prototypes.size(); }

private:
    std::map<std::string, std::unique_ptr<Kelvor::Plix::Command>> m_Prototypes;
};
