/*
 * Declares the "maintain" command, which runs the general maintenance; usage and run are in
 * MaintainCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class MaintainCommand : public Command {
public:
    QString name() const override { return QStringLiteral("maintain"); }
    QString summary() const override { return QStringLiteral("run the general maintenance (Genel Bakım)"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
