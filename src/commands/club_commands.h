/*
 * Each class inherits its base's constructors and overrides only execute, so it can be built the
 * way the client registers it, from a word and a context, and cloned through ClonableCommand with
 * itself as the template argument.
 */
#pragma once
// Training, transfer list, search, scout and errors.
#include "net/command.h"

class CTrainingCommand : public Kelvor::Plix::ClonableCommand<CTrainingCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTransferCommand : public Kelvor::Plix::ClonableCommand<CTransferCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CSearchCommand : public Kelvor::Plix::ClonableCommand<CSearchCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CScoutCommand : public Kelvor::Plix::ClonableCommand<CScoutCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CErrorCommand : public Kelvor::Plix::ClonableCommand<CErrorCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
