#pragma once

#include "screens/GridItemDelegate.h"

namespace mirava {

class TDDSet;

// The account rows' grid on the member card: the kind of a row ("Tipi") is chosen from the kinds a
// member's account row may be given there, never typed.
class AccountKindDelegate : public GridItemDelegate {
    Q_OBJECT
public:
    AccountKindDelegate(const TDDSet& rows, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool isKind(const QModelIndex& index) const;

    const TDDSet& m_rows;
};

} // namespace mirava
