#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QTableView;

namespace mirava {

class QueryResultModel;
class TFSDM;

// "Silinen Rezervasyonlar": the agenda's deletion log, newest first, read-only. The days and the
// search box narrow it on a busy desk; the rows come from the agenda's rules.
class DeletedBookingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeletedBookingsDialog(TFSDM& dm, QWidget* parent = nullptr);

    // Reads the list again for the chosen days and search text; raises the database's message.
    void reload();
    QTableView* list() const { return m_list; }

    // "Silinen Kayıtlar": shows the list modally over `parent`.
    static void showList(TFSDM& dm, QWidget* parent);

private:
    TFSDM& m_dm;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLineEdit* m_search = nullptr;
    QueryResultModel* m_model = nullptr;
    QTableView* m_list = nullptr;
};

} // namespace mirava
