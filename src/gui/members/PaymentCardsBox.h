#pragma once

#include "members/PaymentCard.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace mirava {

class TFSDM;

// The member's stored payment cards on the card's general page. Numbers are masked and the CVV2
// hidden unless the user holds the right to see them; cards are written only where the card may be.
class PaymentCardsBox : public QWidget {
    Q_OBJECT
public:
    explicit PaymentCardsBox(TFSDM& dm, QWidget* parent = nullptr);

    void setMember(int uyeid);
    void setWritable(bool writable);
    // Stores a card of the member shown (new when its id is null); false after telling the user why not.
    bool saveCard(PaymentCard card);
    bool removeCurrent();
    const QVector<PaymentCard>& cards() const { return m_cards; }
    // The text a cell of the list shows.
    QString shownText(int row, int column) const;

private:
    void reload();
    void editCard(bool adding);

    TFSDM& m_dm;
    int m_uyeid = 0;
    bool m_writable = false;
    bool m_loaded = false;
    bool m_secretsVisible = false;
    QVector<PaymentCard> m_cards;
    QTableWidget* m_table;
    QLabel* m_notice;
};

} // namespace mirava
