#pragma once

#include "members/PaymentCard.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace mirava {

class TFSDM;

// The member's stored payment cards on the card's general page. Numbers are masked and the CVV2
// hidden unless the user holds the right to see them; cards are written only where the card may be.
// A card that cannot be read (written under another pass phrase, or none is configured) is listed as
// such and cannot be changed until its phrase is configured; it can still be deleted.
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
    // The text a cell of the list shows; a card that cannot be read shows unreadableMark() for its
    // number and none of its secrets.
    QString shownText(int row, int column) const;
    static QString unreadableMark() { return QStringLiteral("Okunamıyor"); }
    // Above a list holding such cards while a phrase is configured.
    static QString unreadableNotice() {
        return QStringLiteral("Okunamayan kartlar başka bir şifreleme parolasıyla kaydedilmiş; doğru parola "
                              "tanımlanana kadar değiştirilemez.");
    }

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
