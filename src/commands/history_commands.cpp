#include "commands/history_commands.h"

void CHistoryCommand::execute() {}

void CTransferHistoryCommand::execute() {}

void CTransferBidCommand::execute() {}

void CNextMatchCommand::execute() {}
