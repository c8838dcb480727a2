#include "commands/stats_commands.h"

void CPrevMeetingsCommand::execute() {}

void CTOWCommand::execute() {}

void CMatchStatsCommand::execute() {}
