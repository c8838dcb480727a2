/*
 * The three history and transfer handlers take the tabular command base as their second
 * ClonableCommand argument; CNextMatchCommand keeps the default base, and none of the four
 * overrides onWholeReply, so each row is simply appended as it arrives.
 */
#pragma once
// Club history, transfers and the next match.
#include "net/command.h"

class CHistoryCommand : public Kelvor::Plix::ClonableCommand<CHistoryCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTransferHistoryCommand : public Kelvor::Plix::ClonableCommand<CTransferHistoryCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTransferBidCommand : public Kelvor::Plix::ClonableCommand<CTransferBidCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CNextMatchCommand : public Kelvor::Plix::ClonableCommand<CNextMatchCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
