/*
 * Replaces the editor of the ISLEM column with a combo box of three fixed kinds and hands every
 * other column, and any other editor, to GridItemDelegate. The column is recognised by the
 * dataset's field name at the index's column, not by a fixed position.
 */
#include "account/AccountKindDelegate.h"

#include "data/TDDSet.h"

#include <QComboBox>

namespace mirava {

AccountKindDelegate::AccountKindDelegate(const TDDSet& rows, QObject* parent)
    : GridItemDelegate(parent), m_rows(rows) {}

bool AccountKindDelegate::isKind(const QModelIndex& index) const {
    const int column = index.column();
    // An index outside the dataset's fields, such as -1 for an invalid index, counts as not the
    // kind column.
    return column >= 0 && column < m_rows.fieldCount() &&
           m_rows.fieldInfo(column).name.compare(QLatin1String("ISLEM"), Qt::CaseInsensitive) == 0;
}

QWidget* AccountKindDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    if (!isKind(index))
        return GridItemDelegate::createEditor(parent, option, index);
    auto* kinds = new QComboBox(parent);
    kinds->addItems({QStringLiteral("Ödeme"), QStringLiteral("Gelir"), QStringLiteral("Fatura")});
    return kinds;
}

void AccountKindDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A stored kind not among the three leaves the combo with no selection, since findText gives
    // -1.
    if (auto* kinds = qobject_cast<QComboBox*>(editor); kinds && isKind(index))
        kinds->setCurrentIndex(kinds->findText(index.data(Qt::EditRole).toString()));
    else
        GridItemDelegate::setEditorData(editor, index);
}

void AccountKindDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    // The kind is stored as the shown text, not as the combo's index.
    if (auto* kinds = qobject_cast<QComboBox*>(editor); kinds && isKind(index))
        model->setData(index, kinds->currentText());
    else
        GridItemDelegate::setModelData(editor, model, index);
}

} // namespace mirava
