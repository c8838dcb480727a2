#include "commands/news_commands.h"

void CNewsFlashCommand::execute() {}

void CNewsCommand::execute() {}

void CChatCommand::execute() {}

void CPageCommand::execute() {}

void CChatWhoCommand::execute() {}
