/*
 * Declares the "rates" command, whose summary offers importing a day's central bank rates and
 * reading one rate. The private import and get take the same data module, arguments and streams as
 * run.
 */
#pragma once

#include "Command.h"

namespace mirava {

class RatesCommand : public Command {
public:
    QString name() const override { return QStringLiteral("rates"); }
    QString summary() const override {
        return QStringLiteral("import the central bank's rates of a day, read a rate");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    int import(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int get(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace mirava
