#include "commands/club_commands.h"

void CTrainingCommand::execute() {}

void CTransferCommand::execute() {}

void CSearchCommand::execute() {}

void CScoutCommand::execute() {}

void CErrorCommand::execute() {}
