/*
 * Ties a member number field of a record to a drop-down of member names, filled from a member
 * look-up dataset that all choosers on the same database share. reload rebuilds the items with
 * signals blocked and then has the binder sync the field's value again. The "..." button opens the
 * member list as a selection screen. After a choice it reopens the shared look-up and reloads, so
 * members added there can be shown, and then writes the chosen number into the record.
 */
#include "members/MemberChooser.h"

#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "members/MemberLookup.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace mirava {

MemberChooser::MemberChooser(TFSDM& dm, TDDSet& row, FieldBinder& binder, const QString& field,
                             const QString& label, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_row(row), m_binder(binder), m_field(field),
      m_lookup(MemberLookup::shared(dm.DB())), m_box(new QComboBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box->setObjectName("ed" + field);
    m_box->setMinimumContentsLength(24);
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(m_box, 1);
    auto* choose = new CommandButton(
        "...", [this] { chooseFromList(); }, this);
    choose->setObjectName("btnSec" + field);
    choose->setFixedWidth(28);
    layout->addWidget(choose);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Items are filled before the combo is bound to the field.
    reload();
    binder.bind(m_box, field, label);
}

MemberChooser::~MemberChooser() = default;

void MemberChooser::reload() {
    const QString shown = m_box->currentText();
    // Signals are blocked while the items are rebuilt, so clearing and refilling do not pass
    // passing changes to the binder.
    m_box->blockSignals(true);
    m_box->clear();
    // A blank first item with null data stands for no member.
    m_box->addItem(QString(), QVariant());
    if (!m_lookup->isOpen())
        m_lookup->open();
    const int id = m_lookup->fieldIndex("UYEID");
    const int name = m_lookup->fieldIndex("UYEADSOYAD");
    // If either column is missing, only the blank item is added.
    for (int r = 0; id >= 0 && name >= 0 && r < m_lookup->recordCount(); ++r)
        m_box->addItem(m_lookup->value(r, name).toString(), m_lookup->value(r, id).toString());
    m_box->setCurrentText(shown);
    m_box->blockSignals(false);
    // Once signals are back, the binder shows the record's value again over the rebuilt items.
    m_binder.refresh();
}

void MemberChooser::chooseFromList() {
    // A disabled drop-down means the field cannot be changed, so the list is not opened.
    if (!m_box->isEnabled())
        return;
    const SelectResult chosen = ScreenOpener::ShowSelectForm(m_dm, "TFUyeKart");
    if (!chosen.chosen())
        return;
    // A member added from the list is offered by the drop-down too.
    MemberLookup::reopen(m_dm.DB());
    reload();
    // The value is set after reload, so the new member's item already exists when the record
    // changes.
    m_row.setValue(m_field, chosen.key.toInt());
}

} // namespace mirava
