/*
 * Turns each received line into work. While a table reply is open, lines not starting with '@'
 * become its header, its rows or its closing "."; any other line's word picks a registered
 * command, which either opens a new table or runs at once. Every run goes through RunGuarded, so
 * an exception is reported and onLine still returns normally.
 */
#include "net/client.h"

#include "net/client_manager.h"
#include "platform/trace.h"

#include <cstdio>
#include <exception>

namespace Kelvor::Plix {

Client::Client(ClientManager* manager) : m_Manager(manager) {}

Client::~Client() = default;

void Client::registerCommands(CommandSet&) {}

void Client::onUnknownPacket(const Packet& packet)
{
    print("Unknown packet received from server: " + packet.toString());
}

void Client::executeCommand(ClientCommand* command)
{
    command->execute();
}

void Client::print(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

std::unique_ptr<ClientCommand> Client::createCommand(const Packet& packet)
{
    std::unique_ptr<Command> made = m_Commands.create(packet, this);
    // Only ClientCommand subclasses are used; any other command is destroyed along with made, and
    // the line is then treated as unknown.
    if (auto* command = dynamic_cast<ClientCommand*>(made.get())) {
        // release comes first so that the object ends up owned by exactly one unique_ptr.
        made.release();
        return std::unique_ptr<ClientCommand>(command);
    }
    return nullptr;
}

void Client::openTable(std::unique_ptr<TabularClientCommand> command)
{
    // Replacing an open table destroys the earlier one without running its onWholeReply.
    m_OpenTable = std::move(command);
}

void Client::send(const Packet& packet)
{
    if (m_Manager != nullptr) m_Manager->send(packet);
}

namespace {
// A handler that throws must not take the receiving thread down with it.
template <class F>
bool RunGuarded(const std::string& word, F&& run)
{
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        ReportError("%s: %s", word.c_str(), e.what());
    } catch (...) {
        // PacketMissingFieldException does not derive from std::exception, so a missing field ends
        // up here.
        ReportError("%s: command failed", word.c_str());
    }
    return false;
}
} // namespace

void Client::runRow(const std::string& line)
{
    m_OpenTable->setRow(line);
    // A row that does not fit the header is skipped; the table stays open for the next one,
    // but the reply is no longer whole.
    if (!RunGuarded(m_OpenTable->getName(), [this] { m_OpenTable->doExecute(); })) m_OpenTable->markRowFailed();
}

void Client::endTable()
{
    if (m_OpenTable->isWhole()) RunGuarded(m_OpenTable->getName(), [this] { m_OpenTable->onWholeReply(); });
    closeTable();
}

void Client::onLine(const std::string& line)
{
    const Packet packet(line);
    // The command is made even for a line the open table then consumes; in that case it is simply
    // discarded on return.
    std::unique_ptr<ClientCommand> command = createCommand(packet);

    // An empty line also goes to the table, while a line starting with '@' is dispatched normally
    // and the table stays open.
    if (m_OpenTable && (line.empty() || line[0] != '@')) {
        if (line == ".")
            endTable();
        else if (!m_OpenTable->hasHeader())
            m_OpenTable->setHeader(line);
        else
            runRow(line);
        return;
    }

    if (!command) {
        onUnknownPacket(packet);
    } else if (command->isTabular()) {
        // The downcast relies on isTabular being true for TabularClientCommand objects.
        auto* table = static_cast<TabularClientCommand*>(command.release());
        table->setOpeningLine(line);
        openTable(std::unique_ptr<TabularClientCommand>(table));
    } else {
        RunGuarded(command->getName(), [&] { executeCommand(command.get()); });
    }
}

} // namespace Kelvor::Plix
