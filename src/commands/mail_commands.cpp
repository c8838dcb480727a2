#include "commands/mail_commands.h"

void CMailCommand::execute() {}

void CMailTemplateCommand::execute() {}
