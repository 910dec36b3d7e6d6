#pragma once

#include "Command.h"
#include "CommandLine.h"

#include <memory>
#include <vector>

namespace mirava {

// Chooses and runs a headless command: opens the data folder and the database exactly as the
// program does, without a window.
class CommandRunner {
public:
    CommandRunner();

    bool isCommand(const CommandLine& cl) const;
    bool drawsText(const CommandLine& cl) const;
    int run(const CommandLine& cl);
    static QString programHelp(const std::vector<std::unique_ptr<Command>>& commands);

private:
    Command* find(const QString& name) const;

    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace mirava
