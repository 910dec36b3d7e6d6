/*
 * Shows a modal list of checkable entries with OK and Cancel, and returns the values of the
 * entries left ticked. The branch selector maps its branch entries onto the same dialog, with each
 * text serving as both label and value.
 */
#include "screens/CheckListDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace mirava {

std::optional<QStringList> CheckListDialog::choose(QWidget* parent, const QString& caption,
                                                   const QVector<Entry>& entries) {
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* list = new QListWidget(&dialog);
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        // The value is kept in UserRole, so the text shown can differ from what is returned.
        item->setData(Qt::UserRole, entry.value);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Cancel, Escape or closing the window leaves the dialog not Accepted and returns nothing.
    // That differs from OK with nothing ticked, which returns an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Ticked values come back in the order the entries were given.
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            ticked.append(list->item(i)->data(Qt::UserRole).toString());
    }
    return ticked;
}

std::optional<QStringList> CheckListDialog::chooseBranches(QWidget* parent,
                                                           const QVector<BranchChoices::Entry>& branches) {
    QVector<Entry> entries;
    for (const BranchChoices::Entry& branch : branches)
        entries.append({branch.text, branch.text, branch.ticked});
    return choose(parent, "Şubeler", entries);
}

} // namespace mirava
