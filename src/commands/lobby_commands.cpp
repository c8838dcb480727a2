#include "commands/lobby_commands.h"

void CAtErrorCommand::execute() {}

void CMetaMessageOTDayCommand::execute() {}

void CMetaManagerInfoCommand::execute() {}

void CMetaAvailableLayersCommand::execute() {}

void CMetaAvailableCalendarsCommand::execute() {}

void CMetaAvailableDivisionsCommand::execute() {}

void CMetaClubSearchResultCommand::execute() {}

void CMetaClubSearchEndCommand::execute() {}

void CMetaJoinClubResultCommand::execute() {}

void CMetaManagerHistoryCommand::execute() {}

void CMetaClientMovementACKCommand::execute() {}

void CMetaClientMovementERRCommand::execute() {}

void CMetaRedirectCommand::execute() {}

void CMetaClientMovementGDAYCommand::execute() {}

void CMetaClientMovementHELLOCommand::execute() {}

void CMetaClientMovementBYECommand::execute() {}

void CPongCommand::execute() {}
