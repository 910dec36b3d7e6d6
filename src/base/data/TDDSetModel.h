#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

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
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // A cell as data() gives it, for any row the dataset holds, also one not handed to the view yet.
    QVariant cellData(int row, int column, int role) const;
    // Hands the rows to the view `rows` at a time as it scrolls (0: all at once). The dataset holds
    // every row it read either way; a row the dataset moves to is always handed over.
    void setFetchChunk(int rows);
    int fetchChunk() const { return m_chunk; }

    // Column titles shown instead of field names ("UYEID" → "Üye No").
    void setCaption(const QString& field, const QString& caption);
    // "HH:MM": a date-time column shows only its clock time.
    void setDisplayFormat(const QString& field, const QString& format);
    // A column the user reads but never types into (a recorded time); shown-only columns never take input.
    void setReadOnly(const QString& field);
    TDDSet& dataset() const { return m_dataset; }
    // What a row shows beyond its values (background, text colour, font), asked for every role but
    // the display and edit ones; an invalid answer keeps the view's own.
    using RowLook = std::function<QVariant(const TDDSet& dataset, int row, int role)>;
    void setRowLook(RowLook look) { m_rowLook = std::move(look); }

private:
    void showRowsUpTo(int row);
    bool writable(int row) const;

    TDDSet& m_dataset;
    QHash<QString, QString> m_captions;
    QSet<QString> m_clockFields;
    QSet<QString> m_readOnly;
    QHash<QString, QString> m_numberFormats; // field → FormatFloat pattern
    RowLook m_rowLook;
    int m_chunk = 0;
    int m_shown = 0;          // rows handed to the view while fetching in chunks
    bool m_announced = false; // the view was told of the row being inserted or removed
};

} // namespace mirava
