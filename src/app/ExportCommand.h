/*
 * Declares the "export" command, which writes a query's rows to an .xlsx or .csv file; usage and
 * run are in ExportCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class ExportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override { return QStringLiteral("write the rows of a query to .xlsx or .csv"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
