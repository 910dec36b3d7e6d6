/*
 * Saves a dataset's rows to a versioned JSON document and adds such a document's rows back into a
 * dataset. save writes each field's name and kind name, then each row as an array of values
 * converted per kind by toJson. load checks the format and version through readDocument and maps
 * each file column by name to a writable dataset column. It then appends and posts each row
 * through the dataset, throwing MiravaError at the first failure.
 */
#include "data/DatasetFile.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/MiravaError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <array>

namespace mirava {

namespace {
const QString kFormat = QStringLiteral("mirava-dataset");
constexpr int kVersion = 1;

// The file's spelling of each ColumnKind. kindName and kindOf search this table in both
// directions, and each falls back to text for a kind or name it lacks, so such a column is written
// and read back as a string.
constexpr std::array<std::pair<ColumnKind, const char*>, 11> kKindNames{{
    {ColumnKind::Text, "text"},
    {ColumnKind::Memo, "memo"},
    {ColumnKind::Blob, "blob"},
    {ColumnKind::Integer, "integer"},
    {ColumnKind::SmallInt, "smallint"},
    {ColumnKind::Float, "float"},
    {ColumnKind::DateTime, "datetime"},
    {ColumnKind::Boolean, "boolean"},
    {ColumnKind::Bcd, "bcd"},
    {ColumnKind::AutoIncrement, "autoincrement"},
    {ColumnKind::Guid, "guid"},
}};

QString kindName(ColumnKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("text");
}

ColumnKind kindOf(const QString& name) {
    for (const auto& [k, n] : kKindNames) {
        if (name == QLatin1String(n))
            return k;
    }
    return ColumnKind::Text;
}

// Boolean counts as a whole number, so true is written as 1 and false as 0.
bool isWholeNumber(ColumnKind kind) {
    return kind == ColumnKind::Integer || kind == ColumnKind::SmallInt || kind == ColumnKind::Boolean ||
           kind == ColumnKind::AutoIncrement;
}

// A null becomes JSON null whatever the kind. Dates go out as ISO text and blobs as Base64; Float
// and Bcd both go out as doubles, so a Bcd value keeps only double precision.
QJsonValue toJson(ColumnKind kind, const QVariant& value) {
    if (value.isNull())
        return QJsonValue::Null;
    if (isWholeNumber(kind))
        return value.toLongLong();
    if (kind == ColumnKind::Float || kind == ColumnKind::Bcd)
        return value.toDouble();
    if (kind == ColumnKind::DateTime)
        return QueryResult::toDateTime(value).toString(Qt::ISODate);
    if (kind == ColumnKind::Blob)
        return QString::fromLatin1(value.toByteArray().toBase64());
    return value.toString();
}

// Mirrors toJson. A null or undefined cell gives a null variant, and whole numbers are read back
// as 64-bit integers.
QVariant fromJson(ColumnKind kind, const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return {};
    if (isWholeNumber(kind))
        return value.toVariant().toLongLong();
    if (kind == ColumnKind::Float || kind == ColumnKind::Bcd)
        return value.toDouble();
    if (kind == ColumnKind::DateTime)
        return QDateTime::fromString(value.toString(), Qt::ISODate);
    if (kind == ColumnKind::Blob)
        return QByteArray::fromBase64(value.toString().toLatin1());
    return value.toString();
}

// Who added or changed a row is the one loading it now, not the one who wrote the file.
bool isAuditColumn(const QString& field) {
    for (const char* name : {"ADD_USERID", "ADD_DATE", "EDIT_USERID", "EDIT_DATE"}) {
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QJsonObject readDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MiravaError(QStringLiteral("Dosya okunamadı : %1").arg(path));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject root = document.object();
    // The document is refused when it does not parse, has another format tag, or has a version
    // above kVersion. A missing version reads as 0 and is accepted.
    if (parseError.error != QJsonParseError::NoError || root.value("format").toString() != kFormat ||
        root.value("version").toInt() > kVersion)
        throw MiravaError(QStringLiteral("Dosya biçimi tanınmadı : %1").arg(path));
    return root;
}
} // namespace

bool DatasetFile::save(const TDDSet& dataset, const QString& path, QString* error) {
    QJsonArray fields;
    for (int c = 0; c < dataset.fieldCount(); ++c)
        fields.append(
            QJsonObject{{"name", dataset.fieldInfo(c).name}, {"kind", kindName(dataset.fieldInfo(c).kind)}});
    QJsonArray rows;
    for (int r = 0; r < dataset.recordCount(); ++r) {
        QJsonArray row;
        for (int c = 0; c < dataset.fieldCount(); ++c)
            row.append(toJson(dataset.fieldInfo(c).kind, dataset.value(r, c)));
        rows.append(row);
    }
    const QJsonObject root{{"format", kFormat},
                           {"version", kVersion},
                           {"table", dataset.TableNameFind()},
                           {"fields", fields},
                           {"rows", rows}};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

int DatasetFile::load(TDDSet& dataset, const QString& path) {
    const QJsonObject root = readDocument(path);
    const QJsonArray fields = root.value("fields").toArray();
    QVector<QPair<int, ColumnKind>> columns; // file column → dataset column, and its kind in the file
    for (const QJsonValue& field : fields) {
        const QString name = field.toObject().value("name").toString();
        const int column = dataset.fieldIndex(name);
        // A file column maps to -1 when the dataset has no field of that name, or when that field
        // is an identity or audit column; cells of such columns are skipped. The kind kept is the
        // file's, so each cell is converted as it was written.
        const bool writable = column >= 0 && !dataset.fieldInfo(column).identity && !isAuditColumn(name);
        columns.append({writable ? column : -1, kindOf(field.toObject().value("kind").toString())});
    }
    int added = 0;
    for (const QJsonValue& rowValue : root.value("rows").toArray()) {
        const QJsonArray row = rowValue.toArray();
        // Rows posted before a failure stay in the dataset; only the row being built is cancelled.
        if (!dataset.append())
            throw MiravaError(dataset.lastError());
        // A key the dataset handed out for the new row stays: the file's key belongs to another row.
        const bool keyGiven = dataset.fieldCount() > 0 && !dataset.value(dataset.fieldInfo(0).name).isNull();
        // The loop stops at the shorter of the row and the field list. Extra cells are ignored,
        // and fields with no cell keep what append gave them.
        for (int i = 0; i < std::min<int>(row.size(), columns.size()); ++i) {
            const int column = columns[i].first;
            if (column >= 0 && !(column == 0 && keyGiven))
                dataset.setValue(column, fromJson(columns[i].second, row[i]));
        }
        if (!dataset.post()) {
            // The message is taken before cancel, so the error thrown is the one post gave.
            const QString message = dataset.lastError();
            dataset.cancel();
            throw MiravaError(message);
        }
        ++added;
    }
    return added;
}

} // namespace mirava
