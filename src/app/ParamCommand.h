/*
 * Declares the "param" command, which reads or writes a working parameter; usage and run are in
 * ParamCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class ParamCommand : public Command {
public:
    QString name() const override { return QStringLiteral("param"); }
    QString summary() const override { return QStringLiteral("read or write a working parameter"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
