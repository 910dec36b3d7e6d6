#pragma once

#include "entry/EntryMember.h"

#include <QDialog>
#include <QVector>

class QTableWidget;

namespace mirava {

// "Üye Seç": the members a search found, for the desk to pick the one at the counter.
class TFGirisCikisUyeSec : public QDialog {
    Q_OBJECT
public:
    TFGirisCikisUyeSec(const QVector<EntryMember>& members, QWidget* parent = nullptr);

    // The row current in the list, whichever way the dialog ended.
    int currentMember() const;
    QTableWidget* list() const { return m_list; }

private:
    QVector<EntryMember> m_members;
    QTableWidget* m_list;
};

} // namespace mirava
