#pragma once

#include <QListWidget>

namespace mirava {

class QueryResult;
class TFSDM;

// The members inside as photo cards above the entry page's list: a clerk finds a face faster than
// a row. A double click on a card asks for that member's desk transaction.
class InsideMemberCards : public QListWidget {
    Q_OBJECT
public:
    InsideMemberCards(TFSDM& dm, QWidget* parent = nullptr);

    // One card per member of the rows (UYEID, ADISOYADI), in their order.
    void showMembers(const QueryResult& inside);
    int memberAt(int row) const;

Q_SIGNALS:
    void memberChosen(int memberId);

private:
    QPixmap photoOf(int memberId) const;

    TFSDM& m_dm;
    int m_width = 100;
};

} // namespace mirava
