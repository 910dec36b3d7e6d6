/*
 * Keeps card editors and dataset fields in step. bind records an editor with its upper-cased field
 * name, hooks the editor's change signal to store, and loads the current value. The dataset's
 * current-row, reset and row-changed signals reload every editor through refresh. load raises
 * m_loading while it writes to editors, so the signals it sets off are not stored back. store
 * writes the editor's value into the field; on a MiravaError it reloads the editor and shows the
 * message.
 */
#include "screens/FieldBinder.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace mirava {

FieldBinder::FieldBinder(TDDSet& dataset, QObject* parent) : QObject(parent), m_dataset(dataset) {
    connect(&dataset, &TDDSet::currentChanged, this, &FieldBinder::refresh);
    connect(&dataset, &TDDSet::dataReset, this, &FieldBinder::refresh);
    // Only a change to the current row reloads, since editors never show other rows.
    connect(&dataset, &TDDSet::rowChanged, this, [this](int row) {
        if (row == m_dataset.recNo())
            refresh();
    });
}

void FieldBinder::bind(QWidget* editor, const QString& field, const QString& label) {
    // Field names are kept upper-cased, so "tutar" and "TUTAR" name the same binding and label.
    const QString name = field.toUpper();
    m_bindings.append({editor, name});
    if (!label.isEmpty())
        m_labels.insert(name, label);
    // These signals also fire while load writes to an editor; the m_loading check keeps those
    // writes from being stored back into the row.
    auto changed = [this, editor, name] {
        if (!m_loading)
            store(editor, name);
    };
    // QLineEdit uses textEdited, which fires only on user edits, not on setText. An editor of an
    // unlisted type gets no connection and is only ever loaded.
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        connect(e, &QLineEdit::textEdited, this, changed);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
        connect(e, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* e = qobject_cast<QDateTimeEdit*>(editor))
        connect(e, &QDateTimeEdit::dateTimeChanged, this, changed);
    else if (auto* e = qobject_cast<QCheckBox*>(editor))
        connect(e, &QCheckBox::toggled, this, changed);
    else if (auto* e = qobject_cast<QComboBox*>(editor))
        connect(e, &QComboBox::currentTextChanged, this, changed);
    else if (auto* e = qobject_cast<QSpinBox*>(editor))
        connect(e, &QSpinBox::valueChanged, this, changed);
    else if (auto* e = qobject_cast<QDoubleSpinBox*>(editor))
        connect(e, &QDoubleSpinBox::valueChanged, this, changed);
    // The editor shows the current row's value at once, without waiting for the next row change.
    load(editor, name);
}

QString FieldBinder::label(const QString& field) const {
    // Falls back to the upper-cased field name: "tutar" bound without a label gives "TUTAR".
    return m_labels.value(field.toUpper(), field.toUpper());
}

QWidget* FieldBinder::editorOf(const QString& field) const {
    // Linear search; if a field is bound twice, the first editor found is returned.
    for (const auto& [editor, name] : m_bindings) {
        if (name == field.toUpper())
            return editor;
    }
    return nullptr;
}

QString FieldBinder::fieldOf(const QWidget* editor) const {
    for (const auto& [bound, name] : m_bindings) {
        if (bound == editor)
            return name;
    }
    return {};
}

QVector<QWidget*> FieldBinder::editors() const {
    QVector<QWidget*> list;
    for (const auto& binding : m_bindings) {
        // QPointer entries turn null once their editor is destroyed, so destroyed editors are
        // skipped here and in refresh.
        if (binding.first)
            list.append(binding.first);
    }
    return list;
}

void FieldBinder::refresh() {
    for (const auto& [editor, name] : m_bindings) {
        if (editor)
            load(editor, name);
    }
}

void FieldBinder::load(QWidget* editor, const QString& field) {
    m_loading = true;
    // A closed dataset loads every editor as empty: blank text, the minimum date, unchecked, zero.
    const QVariant v = m_dataset.isOpen() ? m_dataset.value(field) : QVariant();
    // A null date becomes the editor's minimum, which a CardEditors date edit shows blank. A coded
    // combo box selects by item data, so a stored "E" selects the item whose data is "E".
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(v.toString());
    else if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
        e->setPlainText(v.toString());
    else if (auto* e = qobject_cast<QDateTimeEdit*>(editor))
        e->setDateTime(v.isNull() ? e->minimumDateTime() : QueryResult::toDateTime(v));
    else if (auto* e = qobject_cast<QCheckBox*>(editor))
        e->setChecked(v.toInt() != 0);
    else if (auto* e = qobject_cast<QComboBox*>(editor))
        codedChoices(e) ? e->setCurrentIndex(e->findData(v.isNull() ? QVariant() : QVariant(v.toString())))
                        : e->setCurrentText(v.toString());
    else if (auto* e = qobject_cast<QSpinBox*>(editor))
        e->setValue(v.toInt());
    else if (auto* e = qobject_cast<QDoubleSpinBox*>(editor))
        e->setValue(v.toDouble());
    m_loading = false;
}

bool FieldBinder::codedChoices(const QComboBox* box) {
    // A box counts as coded when its last item carries data. The last item is checked because the
    // leading empty item of CardEditors::choices carries none.
    return box->count() > 0 && box->itemData(box->count() - 1).isValid();
}

void FieldBinder::store(QWidget* editor, const QString& field) {
    QVariant v;
    // Each editor gives back the kind of value load reads: the minimum date stores null, a check
    // box 1 or 0, a coded combo box its item's data.
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        v = e->text();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
        v = e->toPlainText();
    else if (auto* e = qobject_cast<QDateTimeEdit*>(editor))
        v = e->dateTime() == e->minimumDateTime() ? QVariant() : QVariant(e->dateTime());
    else if (auto* e = qobject_cast<QCheckBox*>(editor))
        v = e->isChecked() ? 1 : 0;
    else if (auto* e = qobject_cast<QComboBox*>(editor))
        v = codedChoices(e) ? e->currentData() : QVariant(e->currentText());
    else if (auto* e = qobject_cast<QSpinBox*>(editor))
        v = e->value();
    else if (auto* e = qobject_cast<QDoubleSpinBox*>(editor))
        v = e->value();
    // setValue may refuse the value by throwing MiravaError; the row is then left unchanged.
    try {
        m_dataset.setValue(field, v);
    } catch (const MiravaError& e) {
        // The row stays as it was, and so does what the editor shows.
        load(editor, field);
        ShowError(e.text());
    }
}

} // namespace mirava
