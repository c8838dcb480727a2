/*
 * Declares the news, ticker, chat, page and presence handlers. Each is a ClonableCommand built on
 * its own class, with the base's constructors inherited and execute() overridden.
 */
#pragma once
// News flashes, news, chat and pages.
#include "net/command.h"

class CNewsFlashCommand : public Kelvor::Plix::ClonableCommand<CNewsFlashCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CNewsCommand : public Kelvor::Plix::ClonableCommand<CNewsCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CChatCommand : public Kelvor::Plix::ClonableCommand<CChatCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CPageCommand : public Kelvor::Plix::ClonableCommand<CPageCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};

class CChatWhoCommand : public Kelvor::Plix::ClonableCommand<CChatWhoCommand> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override;
};
