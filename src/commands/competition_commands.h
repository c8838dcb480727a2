/*
 * The three classes that pass TabularClientCommand as the second ClonableCommand argument are also
 * the only three that override onWholeReply.
 */
#pragma once
// Results, fixtures, tables, time and competitions.
#include "net/command.h"

#include <set>
#include <string>

// The second template argument selects the tabular command base; the five single-line classes
// below leave it at its default.
class CResultsCommand : public Kelvor::Plix::ClonableCommand<CResultsCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
    void onWholeReply() override;
};

class CFixturesCommand : public Kelvor::Plix::ClonableCommand<CFixturesCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
    void onWholeReply() override;
};

class CTimeCommand : public Kelvor::Plix::ClonableCommand<CTimeCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTablesCommand : public Kelvor::Plix::ClonableCommand<CTablesCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
    void onWholeReply() override;

private:
    // A set, so a division named by several rows is counted only once; a member, because
    // onWholeReply reads it after the execute calls have filled it.
    std::set<std::string> m_Divisions;  // of the rows run so far
};

class CDispCommand : public Kelvor::Plix::ClonableCommand<CDispCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTournamentCommand : public Kelvor::Plix::ClonableCommand<CTournamentCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CGameInfoCommand : public Kelvor::Plix::ClonableCommand<CGameInfoCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CFixtureSlotCommand : public Kelvor::Plix::ClonableCommand<CFixtureSlotCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
