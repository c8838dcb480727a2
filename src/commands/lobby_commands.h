/*
 * Declares the handler classes for the lobby and line-protocol words, one class per word, all
 * built the same way. Each class passes itself as the template argument of
 * Kelvor::Plix::ClonableCommand. It takes over the base's constructors through the using
 * declaration, so it is built with the same arguments as the base. It then overrides execute() for
 * its own work. No class adds fields, so any state a handler reads comes through the base or from
 * outside the class.
 */
#pragma once
// The lobby's words and the line protocol's own.
#include "net/command.h"

// A new handler copies this shape, and its own class name must appear again as the template
// argument; another name would make the base work for a different type.
class CAtErrorCommand : public Kelvor::Plix::ClonableCommand<CAtErrorCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaMessageOTDayCommand : public Kelvor::Plix::ClonableCommand<CMetaMessageOTDayCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaManagerInfoCommand : public Kelvor::Plix::ClonableCommand<CMetaManagerInfoCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaAvailableLayersCommand : public Kelvor::Plix::ClonableCommand<CMetaAvailableLayersCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaAvailableCalendarsCommand : public Kelvor::Plix::ClonableCommand<CMetaAvailableCalendarsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaAvailableDivisionsCommand : public Kelvor::Plix::ClonableCommand<CMetaAvailableDivisionsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClubSearchResultCommand : public Kelvor::Plix::ClonableCommand<CMetaClubSearchResultCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClubSearchEndCommand : public Kelvor::Plix::ClonableCommand<CMetaClubSearchEndCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaJoinClubResultCommand : public Kelvor::Plix::ClonableCommand<CMetaJoinClubResultCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaManagerHistoryCommand : public Kelvor::Plix::ClonableCommand<CMetaManagerHistoryCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

// The ACK and ERR classes differ only in name here, so anything that sets them apart lies in their
// execute() bodies.
class CMetaClientMovementACKCommand : public Kelvor::Plix::ClonableCommand<CMetaClientMovementACKCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClientMovementERRCommand : public Kelvor::Plix::ClonableCommand<CMetaClientMovementERRCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaRedirectCommand : public Kelvor::Plix::ClonableCommand<CMetaRedirectCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClientMovementGDAYCommand : public Kelvor::Plix::ClonableCommand<CMetaClientMovementGDAYCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClientMovementHELLOCommand : public Kelvor::Plix::ClonableCommand<CMetaClientMovementHELLOCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMetaClientMovementBYECommand : public Kelvor::Plix::ClonableCommand<CMetaClientMovementBYECommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

// Like every class in this header, it only declares execute(). A body must be defined elsewhere,
// or the class will not link once it is built.
class CPongCommand : public Kelvor::Plix::ClonableCommand<CPongCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
