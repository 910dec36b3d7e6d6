/*
 * Implements the "export" command. It parses the statement and exactly one target file, runs the
 * statement inside a transaction that is always rolled back, and turns the result into an
 * ExportTable. It then writes that table either as an .xlsx with a heading or as CSV text through
 * ExportFile. It prints the absolute file path and the row count, and exits with 2 on bad
 * arguments and 1 on a read or write failure.
 */
#include "ExportCommand.h"

#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "export/CsvExport.h"
#include "export/ExportFile.h"
#include "export/ExportTableBuilder.h"
#include "export/SheetName.h"
#include "export/SpreadsheetWriter.h"

#include <QFileInfo>

namespace mirava {

namespace {

// An empty string means an option was not given; titleGiven tells an explicit empty title apart
// from no title.
struct ExportArguments {
    QString sql;
    QString xlsx;
    QString csv;
    QString title;
    bool titleGiven = false;

    // False when an option is unknown, lacks its value or the choice of file is not exactly one.
    bool parse(const QStringList& args) {
        for (int i = 0; i < args.size(); ++i) {
            // Arguments are read strictly in pairs, so an odd count, such as a trailing "--csv"
            // without a file, fails.
            if (i + 1 >= args.size())
                return false;
            // After the increment, args[i - 1] is the option name and value is its argument; a
            // repeated option keeps its last value.
            const QString& value = args[++i];
            if (args[i - 1] == QLatin1String("--sql"))
                sql = value;
            else if (args[i - 1] == QLatin1String("--xlsx"))
                xlsx = value;
            else if (args[i - 1] == QLatin1String("--csv"))
                csv = value;
            else if (args[i - 1] == QLatin1String("--title")) {
                title = value;
                titleGiven = true;
            } else
                return false;
        }
        // A blank statement is rejected. The inequality demands exactly one target: "--xlsx a
        // --csv b" and neither one both fail.
        return !sql.trimmed().isEmpty() && (xlsx.isEmpty() != csv.isEmpty());
    }
};

// Runs the statement in a transaction that is always rolled back: an export only reads, even when
// the statement given would change rows.
bool readRows(TMiravaDB& db, const QString& sql, QueryResult& rows, QString& error) {
    TransactionScope scope(db);
    // Without an open transaction the rollback could not undo anything, so nothing is run.
    if (!scope.isActive()) {
        error =
            QStringLiteral("cannot begin a transaction to read in: ") + TMiravaDB::errorText(scope.error());
        return false;
    }
    QSqlError failure;
    const bool ran = db.run(sql, {}, &rows, nullptr, &failure);
    // Rolled back before the outcome is checked, so the transaction is closed on both success and
    // failure.
    scope.rollback();
    if (!ran)
        error = TMiravaDB::errorText(failure);
    else if (rows.columnCount() == 0)
        error = QStringLiteral("the statement returns no rows to export (only a query can be exported)");
    return ran && error.isEmpty();
}

} // namespace

QString ExportCommand::usage() const {
    return QStringLiteral(
        "mirava export --sql STATEMENT (--xlsx FILE | --csv FILE) [--title TITLE]\n"
        "\n"
        "Writes the rows of a query to FILE and prints the file and the row count.\n"
        "  --xlsx FILE    a spreadsheet under the heading of the program's exports: \"Mirava\",\n"
        "                 date and time, and TITLE (default: the file's name); dates and amounts\n"
        "                 stay dates and numbers\n"
        "  --csv FILE     the shown texts, each in double quotes followed by \";\" (UTF-8)\n"
        "The statement runs in a transaction that is rolled back, so an export never changes data.\n"
        "On the embedded database a column whose every value is a date text is written as dates.\n");
}

int ExportCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    ExportArguments a;
    if (!a.parse(args)) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    QueryResult rows;
    QString error;
    if (!readRows(dm.DB(), a.sql, rows, error)) {
        err << "mirava: " << error << '\n';
        return 1;
    }
    const ExportTable table = ExportTableBuilder::fromQuery(rows);
    // Resolved to an absolute path once, so the printed path matches the one written.
    const QString file = QFileInfo(a.xlsx.isEmpty() ? a.csv : a.xlsx).absoluteFilePath();
    bool written = false;
    if (!a.xlsx.isEmpty()) {
        // Without --title the file's complete base name is used; for example,
        // "/tmp/report.q1.xlsx" gives "report.q1".
        const QString title = a.titleGiven ? a.title : QFileInfo(file).completeBaseName();
        SpreadsheetOptions options;
        // The sheet name is derived from the same title that the heading shows.
        options.sheetName = SheetName::fromTitle(title);
        options.backgrounds = false;
        options.heading =
            SpreadsheetHeading{QStringLiteral("Mirava"), QString(), QDateTime::currentDateTime(), title};
        written = SpreadsheetWriter(options).write(table, file, &error);
    } else {
        // The CSV text is built in memory first and then saved in one call, which sets the error
        // text on failure.
        written = ExportFile::save(file, CsvExport::content(table), &error);
    }
    if (!written) {
        err << "mirava: " << error << '\n';
        return 1;
    }
    // The count printed is the table's row count, excluding the heading.
    out << file << '\n' << QStringLiteral("(%1 rows)\n").arg(table.rowCount());
    return 0;
}

} // namespace mirava
