/*
 * Declares the balance sub-command, registered under the name balance, whose usage and run are
 * defined in BalanceCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class BalanceCommand : public Command {
public:
    QString name() const override { return QStringLiteral("balance"); }
    QString summary() const override { return QStringLiteral("a member's balances"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
