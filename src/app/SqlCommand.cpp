/*
 * Implements the "sql" command, which runs exactly one statement, given as one argument, on the
 * main database.
 */
#include "SqlCommand.h"

#include "data/TextTable.h"
#include "datamodule/TFSDM.h"

namespace mirava {

QString SqlCommand::usage() const {
    return QStringLiteral(
        "mirava sql STATEMENT\n"
        "\n"
        "Prints the rows of a query as a table, or the number of rows a command changed.\n");
}

int SqlCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    // Needs exactly one argument that is not blank, so a statement split over several shell words
    // must be quoted.
    if (args.size() != 1 || args[0].trimmed().isEmpty()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    QueryResult rows;
    int affected = 0;
    QSqlError error;
    if (!dm.DB().run(args[0], {}, &rows, &affected, &error)) {
        err << "mirava: " << TMiravaDB::errorText(error) << '\n';
        return 1;
    }
    // A result with columns is printed as a table with its row count, even when that count is 0.
    // Otherwise, the number of rows changed is printed.
    if (rows.columnCount() > 0) {
        out << TextTable::fromResult(rows).render();
        out << QStringLiteral("(%1 rows)\n").arg(rows.rowCount());
    } else {
        out << QStringLiteral("%1 rows affected\n").arg(affected);
    }
    return 0;
}

} // namespace mirava
