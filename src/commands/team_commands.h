/*
 * Three commands that each take their constructors from their base and override execute; only the
 * player command also passes TabularClientCommand to ClonableCommand as a second template
 * argument.
 */
#pragma once
// Clubs, stadiums and players.
#include "net/command.h"

class CTeamCommand : public Kelvor::Plix::ClonableCommand<CTeamCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CStadiumCommand : public Kelvor::Plix::ClonableCommand<CStadiumCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CPlayerCommand : public Kelvor::Plix::ClonableCommand<CPlayerCommand, Kelvor::Plix::TabularClientCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
