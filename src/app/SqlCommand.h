/*
 * Declares the "sql" command: one statement, printed as a table or as a count of changed rows.
 */
#pragma once

#include "Command.h"

namespace mirava {

class SqlCommand : public Command {
public:
    QString name() const override { return QStringLiteral("sql"); }
    QString summary() const override { return QStringLiteral("run one SQL statement on the main database"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
