#pragma once

#include "foundation/SecretBox.h"
#include "members/PaymentCard.h"

#include <QStringList>
#include <QVector>
#include <optional>

namespace mirava {

class QueryResult;
class TFSDM;
class TMiravaDB;

// The members' stored payment cards (UYEKREDIKARTI). The program encrypts the number, holder,
// expiry and CVV2 under a key derived from the installation's pass phrase before they reach the
// database and opens them when reading; nothing else ever sees them in the clear, the change log
// included. A database written under another phrase is read once that phrase is configured.
class PaymentCards {
public:
    // The database INI's setting that holds the pass phrase (sealed at rest like every secret there).
    static const QString kSettingSection;
    static const QString kSettingKey;
    // The caption whose list right (1) lets a user see the whole number and the CVV2.
    static const QString kSecretsCaption;

    // The box of this installation's pass phrase; none while no phrase is configured.
    static std::optional<SecretBox> configuredBox(TFSDM& dm);
    static SecretBox boxFor(const QString& passPhrase);
    // Whether the logged-in user may see whole numbers and CVV2s (list right on kSecretsCaption).
    static bool secretsVisible(TFSDM& dm);

    // Without a box (no pass phrase configured) the cards are listed unreadable and none is stored.
    PaymentCards(TMiravaDB& db, std::optional<SecretBox> box);

    // Why nothing is stored while no pass phrase is configured.
    static QString noPhraseText();
    // Why a card whose stored secrets do not open under this installation's phrase cannot be changed.
    static QString unreadableText();

    // The member's cards, the default first; a card whose secrets do not open is not readable and
    // carries none of them.
    QVector<PaymentCard> of(int memberId);
    // Stores a new card (id null) or changes a stored one, in one transaction; a member's first card
    // becomes the default. Gives the card's id. A stored card changes only while its stored secrets
    // open under this box: otherwise it is refused (unreadableText()) and stays as it was written.
    int save(const PaymentCard& card);
    // Removing needs no secret: a card that cannot be read can still be taken away.
    void remove(int id);

    // What a list shows of a card number: its last four digits.
    static QString masked(const QString& number);

private:
    QVariant seal(const QString& plain) const;
    // The four secrets of a row read from KARTNO on at `firstColumn`, opened; none when one of them
    // does not open.
    std::optional<QStringList> opened(const QueryResult& rows, int row, int firstColumn) const;

    TMiravaDB& m_db;
    std::optional<SecretBox> m_box;
};

} // namespace mirava
