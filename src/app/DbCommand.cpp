/*
 * Lists or creates company databases through CompanyDatabases for the db sub-command. The action
 * is chosen by the exact argument count and first word, and any other shape prints usage with
 * status 2.
 */
#include "DbCommand.h"

#include "datamodule/CompanyDatabases.h"
#include "datamodule/TFSDM.h"

namespace mirava {

QString DbCommand::usage() const {
    return QStringLiteral(
        "mirava db list          the company databases of the server (or data folder)\n"
        "mirava db create NAME   create a company database with every table, register it\n"
        "\n"
        "After a creation the program asks (at a terminal) whether the new database opens at\n"
        "the next start; without a terminal the configured database stays.\n");
}

int DbCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    CompanyDatabases databases(dm);
    QString error;
    if (args.size() == 1 && args[0] == "list") {
        const QStringList names = databases.list(&error);
        // Failure here is judged by a non-empty error string, so an empty name list with no error
        // succeeds and prints nothing.
        if (!error.isEmpty()) {
            err << "mirava: " << error << '\n';
            return 1;
        }
        for (const QString& name : names)
            out << name << '\n';
        return 0;
    }
    if (args.size() == 2 && args[0] == "create") {
        // create reports failure by its return value; "db create a b" has three arguments and
        // falls through to usage.
        if (!databases.create(args[1], &error)) {
            err << "mirava: " << error << '\n';
            return 1;
        }
        out << "created " << args[1] << '\n';
        return 0;
    }
    err << "mirava: usage:\n" << usage();
    return 2;
}

} // namespace mirava
