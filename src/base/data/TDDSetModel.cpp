/*
 * Presents a TDDSet to Qt item views as a flat table model, mirroring each row-list signal of the
 * dataset as the model's matching begin/end call. Setting a fetch chunk above zero makes the model
 * hand rows over gradually: m_shown counts the rows the view knows of, grows through fetchMore or
 * when the dataset's cursor moves past it, and every insert or removal outside it is kept from the
 * view. Cells are formatted per field as clock times, number formats or regional text, and editing
 * goes through the dataset's cursor, edit() and setValue.
 */
#include "data/TDDSetModel.h"

#include "data/TDDSet.h"
#include "data/lists/FilterCriteria.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"

#include <algorithm>

namespace mirava {

TDDSetModel::TDDSetModel(TDDSet& dataset, QObject* parent) : QAbstractTableModel(parent), m_dataset(dataset) {
    connect(&dataset, &TDDSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&dataset, &TDDSet::dataReset, this, [this] {
        m_shown = std::min(m_chunk, m_dataset.recordCount());
        endResetModel();
    });
    // While fetching in chunks, rows past the ones handed over are no concern of the view.
    connect(&dataset, &TDDSet::rowAboutToBeInserted, this, [this](int row) {
        // Row m_shown is still announced because it lands right after the last shown row: with
        // m_shown at 50, an insert at 50 is shown and m_shown becomes 51, while one at 70 stays
        // hidden. m_announced carries the decision to the paired rowInserted.
        m_announced = m_chunk == 0 || row <= m_shown;
        if (m_announced)
            beginInsertRows({}, row, row);
    });
    connect(&dataset, &TDDSet::rowInserted, this, [this] {
        if (!m_announced)
            return;
        if (m_chunk > 0)
            ++m_shown;
        endInsertRows();
    });
    connect(&dataset, &TDDSet::rowAboutToBeRemoved, this, [this](int row) {
        // Here the bound is strict, because row m_shown itself lies outside the shown rows.
        m_announced = m_chunk == 0 || row < m_shown;
        if (m_announced)
            beginRemoveRows({}, row, row);
    });
    connect(&dataset, &TDDSet::rowRemoved, this, [this] {
        if (!m_announced)
            return;
        if (m_chunk > 0)
            --m_shown;
        endRemoveRows();
    });
    connect(&dataset, &TDDSet::rowChanged, this, [this](int row) {
        // When chunked, rowCount() is m_shown, so changes to rows not yet handed over are dropped.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&dataset, &TDDSet::currentChanged, this, [this](int row) {
        // The view must be able to show the current row, so every row up to it is handed over.
        if (m_chunk > 0 && row >= m_shown)
            showRowsUpTo(row);
    });
}

int TDDSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_chunk > 0 ? m_shown : m_dataset.recordCount();
}

int TDDSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_dataset.fieldCount();
}

bool TDDSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_chunk > 0 && m_shown < m_dataset.recordCount();
}

void TDDSetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        showRowsUpTo(std::min(m_shown + m_chunk, m_dataset.recordCount()) - 1);
}

void TDDSetModel::showRowsUpTo(int row) {
    // Clamped to the last record; on an empty dataset last is -1 and nothing is inserted.
    const int last = std::min(row, m_dataset.recordCount() - 1);
    if (last < m_shown)
        return;
    beginInsertRows({}, m_shown, last);
    m_shown = last + 1;
    endInsertRows();
}

void TDDSetModel::setFetchChunk(int rows) {
    // A reset is needed because the row count's meaning changes; a negative size becomes 0, which
    // shows every row.
    beginResetModel();
    m_chunk = std::max(0, rows);
    m_shown = std::min(m_chunk, m_dataset.recordCount());
    endResetModel();
}

QVariant TDDSetModel::data(const QModelIndex& index, int role) const {
    return index.isValid() ? cellData(index.row(), index.column(), role) : QVariant();
}

QVariant TDDSetModel::cellData(int row, int column, int role) const {
    if (role == Qt::TextAlignmentRole) {
        const ColumnKind kind = m_dataset.fieldInfo(column).kind;
        const bool number = kind == ColumnKind::Integer || kind == ColumnKind::Float ||
                            kind == ColumnKind::Bcd || kind == ColumnKind::SmallInt ||
                            kind == ColumnKind::AutoIncrement;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    // A view asks many roles per cell; only these two need the value.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return m_rowLook ? m_rowLook(m_dataset, row, role) : QVariant();
    const QVariant value = m_dataset.value(row, column);
    // Editors get the raw value, not the formatted text.
    if (role == Qt::EditRole)
        return value;
    if (value.isNull())
        return {};
    // A field given a clock format shows only its time of day, e.g. 14:05.
    if (!m_clockFields.isEmpty() && value.typeId() == QMetaType::QDateTime &&
        m_clockFields.contains(m_dataset.fieldInfo(column).name.toUpper()))
        return value.toDateTime().time().toString(QStringLiteral("HH:mm"));
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (!m_numberFormats.isEmpty()) {
            const auto format = m_numberFormats.constFind(m_dataset.fieldInfo(column).name.toUpper());
            if (format != m_numberFormats.constEnd())
                return FormatFloat(*format, value.toDouble());
        }
        return RegionalFormats::formatValue(value);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return RegionalFormats::formatValue(value);
    default:
        return value;
    }
}

bool TDDSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A cell the rights keep closed refuses here rather than throwing into the view that commits it.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (m_dataset.recNo() != index.row())
        m_dataset.moveTo(index.row());
    // edit() and setValue act on the current row, so the cursor is checked again after the move;
    // if it is not on the row, or edit() fails, nothing is written.
    if (m_dataset.recNo() != index.row() || !m_dataset.edit())
        return false;
    m_dataset.setValue(index.column(), value);
    return true;
}

QVariant TDDSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_dataset.fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = m_dataset.fieldInfo(section).name;
    // A field with no caption is headed by its name.
    return m_captions.value(field, field);
}

Qt::ItemFlags TDDSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const ColumnInfo& column = m_dataset.fieldInfo(index.column());
    // Identity and generated columns never take typed values, whatever the row's state.
    if (!column.identity && !column.generated && !m_readOnly.contains(column.name) && writable(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDDSetModel::writable(int row) const {
    // The row being added or changed takes what is typed; any other row only when it may be changed.
    const bool pending = row == m_dataset.recNo() && (m_dataset.state() == TDDSet::State::Edit ||
                                                      m_dataset.state() == TDDSet::State::Insert);
    // The row already being edited or inserted accepts input whether or not modify is allowed.
    return pending || m_dataset.allows(TDDSet::ukModify);
}

void TDDSetModel::setDisplayFormat(const QString& field, const QString& format) {
    m_clockFields.remove(field.toUpper());
    m_numberFormats.remove(field.toUpper());
    // Earlier formats of the field are cleared first; a format that is neither a clock format nor
    // contains # or 0 leaves the regional formatting.
    if (FilterItem::isClockFormat(format))
        m_clockFields.insert(field.toUpper());
    else if (format.contains(u'#') || format.contains(u'0'))
        m_numberFormats.insert(field.toUpper(), format);
}

void TDDSetModel::setReadOnly(const QString& field) {
    m_readOnly.insert(field.toUpper());
}

void TDDSetModel::setCaption(const QString& field, const QString& caption) {
    m_captions.insert(field.toUpper(), caption);
}

} // namespace mirava
