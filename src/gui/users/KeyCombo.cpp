/*
 * A combo box whose entries carry row keys as item data, with entry 0 empty for no key. bind()
 * connects the dataset's signals to load(), which selects the entry matching the current row's key
 * field. A user choice writes the entry's data back into that field. m_loading blocks writes while
 * the list is being filled or loaded.
 */
#include "users/KeyCombo.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

namespace mirava {

KeyCombo::KeyCombo(QWidget* parent) : QComboBox(parent) {
    // A choice of entry 0 writes a null value. On a MiravaError, load() first shows the field's
    // stored value again, then the message is shown.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_loading || !m_dataset || !m_dataset->isOpen() || m_dataset->isEmpty())
            return;
        try {
            m_dataset->setValue(m_field, itemData(index));
        } catch (const MiravaError& e) {
            load();
            ShowError(e.text());
        }
    });
}

void KeyCombo::fill(const QVector<UserLookups::Choice>& choices) {
    // The list is refilled with writes blocked; load() then shows the current row's key.
    m_loading = true;
    clear();
    addItem(QString(), QVariant());
    for (const UserLookups::Choice& choice : choices)
        addItem(choice.text, choice.key);
    m_loading = false;
    load();
}

void KeyCombo::bind(TDDSet& dataset, const QString& field) {
    m_dataset = &dataset;
    m_field = field;
    connect(&dataset, &TDDSet::currentChanged, this, &KeyCombo::load);
    connect(&dataset, &TDDSet::dataReset, this, &KeyCombo::load);
    connect(&dataset, &TDDSet::rowChanged, this, [this](int row) {
        // Only a change to the current row reloads the shown entry.
        if (m_dataset && row == m_dataset->recNo())
            load();
    });
    load();
}

void KeyCombo::load() {
    if (!m_dataset)
        return;
    m_loading = true;
    // A closed or empty dataset gives a null key, which selects the empty entry.
    const QVariant key =
        m_dataset->isOpen() && !m_dataset->isEmpty() ? m_dataset->value(m_field) : QVariant();
    int found = 0;
    // Keys are compared as 64-bit integers, e.g. a field of 42 matches an entry whose data is 42.
    // If two entries match, the last wins; a key that no entry has shows the empty entry.
    for (int i = 1; i < count() && !key.isNull(); ++i) {
        if (itemData(i).toLongLong() == key.toLongLong())
            found = i;
    }
    setCurrentIndex(found);
    m_loading = false;
}

} // namespace mirava
