#include "commands/match_commands.h"

void CMatchInitCommand::execute() {}

void CMatchBalanceCommand::execute() {}

void CMatchEventCommand::execute() {}

void CMatchScoreCommand::execute() {}

void CMatchStartCommand::execute() {}

void CMatchStopCommand::execute() {}

void CMatchInjuryCommand::execute() {}

void CMatchSubstituteCommand::execute() {}

void CMatchStateCommand::execute() {}

void CMatchSentOffCommand::execute() {}

void CMatchTacticsCommand::execute() {}
