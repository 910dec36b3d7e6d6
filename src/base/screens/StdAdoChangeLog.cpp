/*
 * Writes one LOG row for each add, edit or delete on a logged table of the older list screens.
 * build turns the operation and the column values into the row's texts without touching the
 * database. record checks the table and the "Log Tutma Aktif" parameter, then inserts the row with
 * the current date and time and the login's user and workstation.
 */
#include "screens/StdAdoChangeLog.h"

#include "data/ChangeLogWriter.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"

#include <QDateTime>

namespace mirava {

namespace {
// The widths of the LOG columns that are not unbounded.
constexpr int kUserWidth = 15;
constexpr int kTableWidth = 15;
constexpr int kKeyWidth = 25;
constexpr int kChangeWidth = 100;
// This is not a LOG column. Field names are padded to this width inside ICERIK1 so their values
// line up: "ADI" gets nine blanks appended.
constexpr int kFieldNameWidth = 12;

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString operationText(StdAdoChangeLog::Operation operation) {
    switch (operation) {
    case StdAdoChangeLog::Operation::Add:
        return QStringLiteral("EKLE");
    case StdAdoChangeLog::Operation::Edit:
        return QStringLiteral("YENILE");
    case StdAdoChangeLog::Operation::Delete:
        return QStringLiteral("SIL");
    }
    return {};
}
} // namespace

StdAdoChangeLog::StdAdoChangeLog(TFSDM& dm, TMiravaDB& db) : m_dm(dm), m_db(db) {}

StdAdoChangeLog::Row StdAdoChangeLog::build(Operation operation, const QString& table,
                                            const QVector<ColumnInfo>& fields,
                                            const QVector<QVariant>& values, const QVector<QVariant>& old,
                                            const QString& host, const QString& address) {
    Row row;
    row.operation = operationText(operation);
    row.table = table;
    // The key is the text of the first column's value. An empty field list leaves it blank, and a
    // missing value reads as null through QVector::value.
    row.key = fields.isEmpty() ? QString() : ChangeLogWriter::valueText(values.value(0), fields[0].kind);
    for (int i = 0; i < fields.size(); ++i) {
        // Secrets and binary columns stay out of this log as they stay out of the dataset's.
        if (!ChangeLogWriter::isLoggedField(table, fields[i]))
            continue;
        const QString now = ChangeLogWriter::valueText(values.value(i), fields[i].kind);
        QString line = fields[i].name.leftJustified(kFieldNameWidth) + "\t:";
        if (operation == Operation::Edit) {
            const QString before = ChangeLogWriter::valueText(old.value(i), fields[i].kind);
            // A column counts as changed when its text differs or when only one side is null, so a
            // null that became an empty string is still logged. Unchanged columns of an edit, and
            // every column of an add or delete, get only their current value.
            if (before != now || old.value(i).isNull() != values.value(i).isNull()) {
                // An edit from 5 to 7 adds "5->7 " to DEGISIKLIK and the line "5" --> "7"
                // (tab-separated) to ICERIK1.
                row.change += before + "->" + now + " ";
                line += quoted(before) + "\t-->\t";
            }
        }
        row.content += line + quoted(now) + "\r\n";
    }
    if (!host.isEmpty() && !address.isEmpty())
        row.content += "Host and IP : " + host + " " + address + "\r\n";
    return row;
}

bool StdAdoChangeLog::record(Operation operation, const QString& table, const QVector<ColumnInfo>& fields,
                             const QVector<QVariant>& values, const QVector<QVariant>& old) {
    // Tables that ChangeLogWriter does not log, or a parameter other than "1", count as success
    // with nothing written.
    if (!ChangeLogWriter::isLoggedTable(table) ||
        m_dm.params().ReadParam("Sistem", "Log Tutma Aktif", "1") != QLatin1String("1"))
        return true;
    const LoginContext& ctx = m_dm.ctx();
    const Row row = build(operation, table, fields, values, old, ctx.computerName, ctx.ipAddress);
    const SqlDialect& d = m_db.dialect();
    const QDateTime now = QDateTime::currentDateTime();
    QSqlError error;
    // LOG, USER and TABLE are quoted through the dialect because USER and TABLE are SQL keywords.
    // The texts are cut to the column widths, while ICERIK1 is written whole.
    if (m_db.run("INSERT INTO " + d.quoteIdentifier("LOG") + " (TARIH, SAAT, " + d.quoteIdentifier("USER") +
                     ", ISLEM, " + d.quoteIdentifier("TABLE") +
                     ", KAYITNO, DEGISIKLIK, ICERIK1) VALUES (?, ?, ?, "
                     "?, ?, ?, ?, ?)",
                 {now.date(), now, ctx.User.left(kUserWidth), row.operation, row.table.left(kTableWidth),
                  row.key.left(kKeyWidth), row.change.left(kChangeWidth), row.content},
                 nullptr, nullptr, &error))
        return true;
    m_dm.messages().showError("Log Tutulamıyor; " + TMiravaDB::errorText(error));
    return false;
}

} // namespace mirava
