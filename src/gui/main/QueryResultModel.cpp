/*
 * Adapts a QueryResult to a flat, read-only Qt table model. Captions and formatters are looked up
 * by upper-case field name, so callers may give names in any case. setRows replaces all rows
 * inside a model reset, so views reload them in full. For display, a field's formatter takes
 * priority over plain text, and null values give an empty cell. For alignment, numeric values are
 * right-aligned.
 */
#include "main/QueryResultModel.h"

#include "foundation/RegionalFormats.h"

namespace mirava {

QueryResultModel::QueryResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryResultModel::setRows(const QueryResult& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString QueryResultModel::fieldOf(int column) const {
    // A column past the field list gives an empty name, which matches no caption or formatter.
    return m_rows.fieldNames().value(column).toUpper();
}

void QueryResultModel::setCaption(const QString& field, const QString& caption) {
    m_captions.insert(field.toUpper(), caption);
}

void QueryResultModel::setFormatter(const QString& field, Formatter formatter) {
    m_formatters.insert(field.toUpper(), std::move(formatter));
}

void QueryResultModel::setDateFields(const QStringList& fields) {
    for (const QString& field : fields)
        setFormatter(field, [](const QVariant& value) {
            // Null shows blank. Other values are read as a date-time, and only the date part is
            // shown.
            return value.isNull() ? QString()
                                  : RegionalFormats::formatDate(QueryResult::toDateTime(value).date());
        });
}

int QueryResultModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: only the invalid root index has rows or columns.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int QueryResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant QueryResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QVariant value = m_rows.value(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Right alignment depends on the value's type, not the field, so a number stored as text
        // is still left-aligned.
        const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                            value.typeId() == QMetaType::LongLong;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    // Only display and alignment roles are answered; every other role gets an empty QVariant.
    if (role != Qt::DisplayRole)
        return {};
    const auto formatter = m_formatters.constFind(fieldOf(index.column()));
    if (formatter != m_formatters.constEnd())
        return (*formatter)(value);
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = fieldOf(section);
    // A field with no caption shows its upper-case name.
    return m_captions.value(field, field);
}

} // namespace mirava
