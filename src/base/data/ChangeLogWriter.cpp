/*
 * Builds LOG rows for edited and deleted records. logChange and logDelete filter the table and its
 * fields through isLoggedTable and isLoggedField, and render each value with valueText. They then
 * pass a key, a short summary and a longer content text to write, which inserts one row. The first
 * field's value serves as the record key. A failed insert returns false and keeps its message in
 * m_error, which a later success does not clear.
 */
#include "data/ChangeLogWriter.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/RegionalFormats.h"

#include <QDateTime>

namespace mirava {

namespace {
// Content stops growing once it reaches this many characters, but the line that crosses the limit
// is still added whole.
constexpr int kContentLimit = 1000;

QString clean(QString text) {
    // Quote characters in the key, summary and content become spaces.
    return text.replace('\'', ' ').replace('"', ' ');
}

bool differs(const QVariant& a, const QVariant& b, ColumnKind kind) {
    // Nullness is compared too: a null value and an empty string both show as "", yet they count
    // as a change.
    return ChangeLogWriter::valueText(a, kind) != ChangeLogWriter::valueText(b, kind) ||
           a.isNull() != b.isNull();
}
} // namespace

ChangeLogWriter::ChangeLogWriter(TMiravaDB& db) : m_db(db) {}

bool ChangeLogWriter::isLoggedTable(const QString& table) {
    return table.compare(QLatin1String("QFO4_REZKREDIKARTI"), Qt::CaseInsensitive) != 0;
}

bool ChangeLogWriter::isLoggedField(const QString& table, const ColumnInfo& field) {
    static const QStringList cardSecrets{"KARTNO", "KARTSAHIBI", "KARTSONKULLANMA", "KARTCVV2"};
    // Blob and memo columns are never logged, in any table.
    if (field.kind == ColumnKind::Blob || field.kind == ColumnKind::Memo)
        return false;
    if (field.name.compare(QLatin1String("SIFRESI"), Qt::CaseInsensitive) == 0)
        return false;
    return !(table.compare(QLatin1String("UYEKREDIKARTI"), Qt::CaseInsensitive) == 0 &&
             cardSecrets.contains(field.name, Qt::CaseInsensitive));
}

QString ChangeLogWriter::valueText(const QVariant& value, ColumnKind kind) {
    if (value.isNull())
        return {};
    switch (kind) {
    case ColumnKind::DateTime: {
        const QDateTime dt = QueryResult::toDateTime(value);
        if (!dt.isValid())
            return value.toString();
        // A value at exactly midnight shows the date alone; otherwise HH:mm:ss follows it.
        return dt.time() == QTime(0, 0) ? RegionalFormats::formatDate(dt.date())
                                        : RegionalFormats::formatDate(dt.date()) + " " +
                                              dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case ColumnKind::Float:
    case ColumnKind::Bcd:
        // Shown with 15 significant digits and a decimal comma: 1234.5 becomes "1234,5".
        return QString::number(value.toDouble(), 'g', 15).replace('.', ',');
    default:
        return value.toString();
    }
}

bool ChangeLogWriter::logChange(const QString& table, const QVector<ColumnInfo>& fields,
                                const QVector<QVariant>& old, const QVector<QVariant>& current) {
    if (!isLoggedTable(table))
        return true;
    QString change = QStringLiteral("BP : ");
    QString content;
    bool anyChange = false;
    for (int i = 0; i < fields.size(); ++i) {
        if (!isLoggedField(table, fields[i]))
            continue;
        const QString before = valueText(old.value(i), fields[i].kind);
        const QString after = valueText(current.value(i), fields[i].kind);
        const bool changed = differs(old.value(i), current.value(i), fields[i].kind);
        if (changed) {
            anyChange = true;
            change += fields[i].name + ":" + before + "->" + after + " / ";
        }
        // Every logged field goes into the content, changed or not. A changed field shows its old
        // value, a tab and an arrow, then the new value, and names are padded to 12 characters.
        const QString line = fields[i].name.leftJustified(12) + ":" +
                             (changed ? before + "\t-->" : QString()) + " " + after + "\r\n";
        if (content.size() < kContentLimit)
            content += line;
    }
    if (!anyChange)
        return true;
    // The summary starts with "BP : ", lists each changed field as name:old->new, and is cut to
    // 100 characters.
    return write(table, QStringLiteral("YENILE"), valueText(current.value(0), fields.value(0).kind),
                 change.left(100), content);
}

bool ChangeLogWriter::logDelete(const QString& table, const QVector<ColumnInfo>& fields,
                                const QVector<QVariant>& values) {
    if (!isLoggedTable(table))
        return true;
    QString content;
    for (int i = 0; i < fields.size(); ++i) {
        if (isLoggedField(table, fields[i]) && content.size() < kContentLimit)
            content +=
                fields[i].name.leftJustified(12) + ": " + valueText(values.value(i), fields[i].kind) + "\r\n";
    }
    // A deletion's summary is the fixed "BD", and its content holds every logged value, so the
    // record can be entered again.
    return write(table, QStringLiteral("SIL"), valueText(values.value(0), fields.value(0).kind),
                 QStringLiteral("BD"), content);
}

bool ChangeLogWriter::write(const QString& table, const QString& action, const QString& key,
                            const QString& change, const QString& content) {
    const SqlDialect& d = m_db.dialect();
    const QDateTime now = QDateTime::currentDateTime();
    QSqlError error;
    // LOG, USER and TABLE go through the dialect's identifier quoting; the user is cut to 15
    // characters, the table to 15 and the key to 25.
    const bool ok = m_db.run("INSERT INTO " + d.quoteIdentifier("LOG") + " (TARIH, SAAT, " +
                                 d.quoteIdentifier("USER") + ", ISLEM, " + d.quoteIdentifier("TABLE") +
                                 ", KAYITNO, DEGISIKLIK, ICERIK1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             {now.date(), now, m_db.eUserCode.left(15), action, table.left(15),
                              clean(key).left(25), clean(change), clean(content)},
                             nullptr, nullptr, &error);
    if (!ok)
        m_error = "Log Kaydedilemedi; " + TMiravaDB::errorText(error);
    return ok;
}

} // namespace mirava
