#pragma once

#include "data/QueryResult.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>

namespace mirava {

// Shows the rows of a query read-only in a list, with captions and, per field, how its values read
// (dates in the regional format unless a field says otherwise).
class QueryResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant& value)>;

    explicit QueryResultModel(QObject* parent = nullptr);

    void setRows(const QueryResult& rows);
    const QueryResult& rows() const { return m_rows; }
    void setCaption(const QString& field, const QString& caption);
    void setFormatter(const QString& field, Formatter formatter);
    // Fields shown as dates (the embedded engine returns them as text).
    void setDateFields(const QStringList& fields);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString fieldOf(int column) const;

    QueryResult m_rows;
    QHash<QString, QString> m_captions;
    QHash<QString, Formatter> m_formatters;
};

} // namespace mirava
