#pragma once

#include "users/UserLookups.h"

#include <QComboBox>
#include <QPointer>

namespace mirava {

class TDDSet;

// A choice of rows of another table (a branch, a store, a company) that edits the key column of the
// current row while showing the other table's text.
class KeyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit KeyCombo(QWidget* parent = nullptr);

    // An empty first entry stands for no choice.
    void fill(const QVector<UserLookups::Choice>& choices);
    void bind(TDDSet& dataset, const QString& field);

private:
    void load();

    QPointer<TDDSet> m_dataset;
    QString m_field;
    bool m_loading = false;
};

} // namespace mirava
