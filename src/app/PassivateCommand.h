/*
 * Declares the "passivate" command, which sets passive the members without a running contract;
 * usage and run are in PassivateCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class PassivateCommand : public Command {
public:
    QString name() const override { return QStringLiteral("passivate"); }
    QString summary() const override {
        return QStringLiteral("set passive the members without a running contract");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
