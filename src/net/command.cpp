/*
 * Implements the required-field check, the per-row packet building of table commands, and the
 * prototype registry that clones one initialised command for each received line.
 */
#include "net/command.h"

#include "net/client.h"

#include <cstdarg>

namespace Kelvor::Plix {

void Command::requireFields(const char* name, ...) const
{
    va_list args;
    va_start(args, name);
    // The argument list must end with a null pointer; the first field that reads empty throws,
    // after va_end has already run.
    for (const char* field = name; field != nullptr; field = va_arg(args, const char*)) {
        if (getField(field).empty()) {
            va_end(args);
            throw PacketMissingFieldException(field);
        }
    }
    va_end(args);
}

ClientCommand::ClientCommand(const Packet& packet, CommandContext* context)
    : Command(packet, context), m_Client(dynamic_cast<Client*>(context))
{
}

void ClientCommand::init()
{
    // Recomputed after clone so that m_Client follows the context; a context that is not a Client
    // leaves it null, and printMessage then prints nothing.
    m_Client = dynamic_cast<Client*>(m_Context);
}

void ClientCommand::printMessage() const
{
    if (m_Client != nullptr) m_Client->print(getField("MSG"));
}

namespace {
// n bars give n+1 cells, keeping empty ones: "a||b" gives {"a","","b"}, and "" gives one empty
// cell.
std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        if (bar == std::string::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}
} // namespace

void TabularClientCommand::setHeader(const std::string& line)
{
    m_HeaderCells = SplitCells(line);
}

void TabularClientCommand::setRow(const std::string& line)
{
    m_RowCells = SplitCells(line);
}

void TabularClientCommand::doExecute()
{
    if (m_HeaderCells.size() != m_RowCells.size())
        throw Exception("TabularDataCommand.doExecute() ERROR Header and data field numbers differ");
    // Example: opening line "FIXTURES", header "A|B" and row "1|2" give "FIXTURES|A=1|B=2".
    std::string line = m_OpeningLine + "|";
    for (size_t i = 0; i < m_RowCells.size(); ++i) {
        if (i > 0) line += '|';
        line += m_HeaderCells[i];
        line += '=';
        line += m_RowCells[i];
    }
    // The command's own packet is replaced, so execute reads this row's fields.
    m_Packet.parse(line);
    execute();
}

} // namespace Kelvor::Plix

void CommandSet::add(std::unique_ptr<Kelvor::Plix::Command> prototype)
{
    if (!prototype) return;
    const std::string word = prototype->getName();
    // emplace keeps the prototype already stored under the same word.
    m_Prototypes.emplace(word, std::move(prototype));
}

std::unique_ptr<Kelvor::Plix::Command> CommandSet::create(const Packet& packet,
                                                          Kelvor::Plix::CommandContext* context) const
{
    // The packet's name is looked up exactly as it is, whereas find upper-cases its word first.
    const auto it = m_Prototypes.find(packet.getName());
    if (it == m_Prototypes.end()) return nullptr;
    auto command = it->second->clone(packet, context);
    // Every clone gets init before it is returned, so a ClientCommand has its m_Client set.
    command->init();
    return command;
}

const Kelvor::Plix::Command* CommandSet::find(const std::string& word) const
{
    const auto it = m_Prototypes.find(Packet::toUpper(word));
    return it == m_Prototypes.end() ? nullptr : it->second.get();
}
