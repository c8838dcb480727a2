/*
 * Declares the statistics, previous-meetings and team-of-the-week handlers. Each is a
 * ClonableCommand built on its own class, with inherited constructors.
 */
#pragma once
// Match statistics, previous meetings and team of the week.
#include "net/command.h"

class CPrevMeetingsCommand : public Kelvor::Plix::ClonableCommand<CPrevMeetingsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CTOWCommand : public Kelvor::Plix::ClonableCommand<CTOWCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchStatsCommand : public Kelvor::Plix::ClonableCommand<CMatchStatsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
