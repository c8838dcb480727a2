/*
 * Declares the season, login, manager and directory handlers. Each is a ClonableCommand built on
 * its own class, with the base's constructors inherited and execute() overridden.
 */
#pragma once
// Season, login data and manager directory.
#include "net/command.h"

class CSeasonCommand : public Kelvor::Plix::ClonableCommand<CSeasonCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CInitCommand : public Kelvor::Plix::ClonableCommand<CInitCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CManagerCommand : public Kelvor::Plix::ClonableCommand<CManagerCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CWhoCommand : public Kelvor::Plix::ClonableCommand<CWhoCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
