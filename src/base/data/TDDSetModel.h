#pragma once

#include <QAbstractTableModel>
#include <QHash>

namespace mirava {

class TDDSet;

// Shows a TDDSet in a grid and edits it: the grid's rows are the dataset's rows, an edit in a cell
// moves the dataset there and sets the field (entering edit state as a person typing would).
class TDDSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDDSetModel(TDDSet& dataset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column titles shown instead of field names ("UYEID" → "Üye No").
    void setCaption(const QString& field, const QString& caption);
    TDDSet& dataset() const { return m_dataset; }

private:
    TDDSet& m_dataset;
    QHash<QString, QString> m_captions;
};

} // namespace mirava
