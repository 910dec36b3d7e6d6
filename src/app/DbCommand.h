/*
 * Declares the "db" command, whose summary says it lists or creates company databases; its usage
 * text and run are defined elsewhere.
 */
#pragma once

#include "Command.h"

namespace mirava {

class DbCommand : public Command {
public:
    QString name() const override { return QStringLiteral("db"); }
    QString summary() const override { return QStringLiteral("list or create company databases"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
