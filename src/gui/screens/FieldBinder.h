#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QComboBox;
class QWidget;

namespace mirava {

class TDDSet;

// Ties the editors of a card page to the fields of a dataset: each editor shows the current row's
// value and a change typed by the user sets the field (entering edit, as a person typing expects). A
// change the dataset refuses is shown and the editor shows the row's value again.
// Supported editors: QLineEdit, QPlainTextEdit, QDateEdit/QDateTimeEdit, QCheckBox, QComboBox,
// QSpinBox and QDoubleSpinBox. A combo box whose items carry data stores the chosen item's data as
// text (a code such as "E" shown as "Erkek"); one without stores the text shown.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(TDDSet& dataset, QObject* parent = nullptr);

    void bind(QWidget* editor, const QString& field, const QString& label = {});
    // The display label of a field: the one given at bind, else the field name.
    QString label(const QString& field) const;
    const QHash<QString, QString>& labels() const { return m_labels; }
    QWidget* editorOf(const QString& field) const;
    QString fieldOf(const QWidget* editor) const;
    QVector<QWidget*> editors() const;
    // Reloads every editor from the current row.
    void refresh();

private:
    void load(QWidget* editor, const QString& field);
    void store(QWidget* editor, const QString& field);
    static bool codedChoices(const QComboBox* box);

    TDDSet& m_dataset;
    QVector<QPair<QPointer<QWidget>, QString>> m_bindings;
    QHash<QString, QString> m_labels;
    bool m_loading = false;
};

} // namespace mirava
