#include "commands/competition_commands.h"

void CResultsCommand::execute() {}

void CFixturesCommand::execute() {}

void CTimeCommand::execute() {}

void CTablesCommand::execute() {}

void CDispCommand::execute() {}

void CTournamentCommand::execute() {}

void CGameInfoCommand::execute() {}

void CFixtureSlotCommand::execute() {}
