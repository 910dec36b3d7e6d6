/*
 * Declares the "monthly-run" command, which writes a month's contract payment rows and accruals;
 * usage and run are in MonthlyRunCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class MonthlyRunCommand : public Command {
public:
    QString name() const override { return QStringLiteral("monthly-run"); }
    QString summary() const override {
        return QStringLiteral("write a month's contract payment rows and accruals");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
