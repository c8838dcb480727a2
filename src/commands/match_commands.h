/*
 * Declares the live-match handlers, each a ClonableCommand built on its own class, with the base's
 * constructors inherited and execute() overridden. Their bodies queue match events on the shared
 * MatchDay data. Those bodies depend on the init handler having set the match's teams and
 * countdown first.
 */
#pragma once
// The live match feed.
#include "net/command.h"

// Sets Team1 and Team2 for the match. The score handler compares TEAM against Team1 to decide
// HomeSide, and the TEAM reply fills the club slots from these two IDs.
class CMatchInitCommand : public Kelvor::Plix::ClonableCommand<CMatchInitCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchBalanceCommand : public Kelvor::Plix::ClonableCommand<CMatchBalanceCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchEventCommand : public Kelvor::Plix::ClonableCommand<CMatchEventCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

// Queues a goal whether or not a match screen is current, unlike the commentary, possession and
// state handlers.
class CMatchScoreCommand : public Kelvor::Plix::ClonableCommand<CMatchScoreCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchStartCommand : public Kelvor::Plix::ClonableCommand<CMatchStartCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

// Ends the match and always asks for the own manager again afterwards.
class CMatchStopCommand : public Kelvor::Plix::ClonableCommand<CMatchStopCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchInjuryCommand : public Kelvor::Plix::ClonableCommand<CMatchInjuryCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchSubstituteCommand : public Kelvor::Plix::ClonableCommand<CMatchSubstituteCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchStateCommand : public Kelvor::Plix::ClonableCommand<CMatchStateCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchSentOffCommand : public Kelvor::Plix::ClonableCommand<CMatchSentOffCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CMatchTacticsCommand : public Kelvor::Plix::ClonableCommand<CMatchTacticsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
