/*
 * Declares the two mail handlers, each a ClonableCommand built on its own class with inherited
 * constructors.
 */
#pragma once
// Mail and text resources.
#include "net/command.h"

class CMailCommand : public Kelvor::Plix::ClonableCommand<CMailCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMailTemplateCommand : public Kelvor::Plix::ClonableCommand<CMailTemplateCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
