/*
 * Stores members' payment cards with the number, holder, expiry and CVV2 sealed by a SecretBox
 * whose key boxFor derives from the installation's pass phrase. configuredBox reads that phrase
 * from the database INI; a PaymentCards built with the box opens the four columns when listing and
 * seals them when saving. Saving happens in one transaction that locks the member's row or the
 * card's row, and a stored card whose secrets do not open is refused rather than overwritten.
 * Removal needs no box. secretsVisible and masked decide how much of a card a screen shows.
 */
#include "members/PaymentCards.h"

#include "data/Counters.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "foundation/PassPhraseKey.h"
#include "foundation/SealedIniValue.h"
#include "users/Rights.h"

namespace mirava {

const QString PaymentCards::kSettingSection = QStringLiteral("Kredi Kartı");
const QString PaymentCards::kSettingKey = QStringLiteral("Şifreleme Parolası");
const QString PaymentCards::kSecretsCaption = QStringLiteral("Kredi Kartı Bilgileri");

namespace {
// Prefers the failed statement's own error and otherwise uses the connection's last error.
void fail(TMiravaDB& db, const QSqlError& error = {}) {
    throw MiravaError(error.isValid() ? TMiravaDB::errorText(error) : db.lastError());
}
} // namespace

std::optional<SecretBox> PaymentCards::configuredBox(TFSDM& dm) {
    const QString phrase = SealedIniValue::read(dm.ini(), dm.secrets(), kSettingSection, kSettingKey);
    // An unset or empty phrase leaves the installation without a box, so cards list as unreadable
    // and saving is refused.
    if (phrase.isEmpty())
        return std::nullopt;
    return boxFor(phrase);
}

SecretBox PaymentCards::boxFor(const QString& passPhrase) {
    // The context string is fixed, so the same phrase yields the same key wherever it is
    // configured.
    return SecretBox::withKey(PassPhraseKey::derive(passPhrase, QByteArrayLiteral("Mirava UYEKREDIKARTI")));
}

bool PaymentCards::secretsVisible(TFSDM& dm) {
    // With no logged-in user the rights are not even asked.
    return !dm.ctx().User.isEmpty() && Rights(dm).HasRight(dm.ctx().UserG, kSecretsCaption, QChar('1'));
}

PaymentCards::PaymentCards(TMiravaDB& db, std::optional<SecretBox> box) : m_db(db), m_box(std::move(box)) {}

QString PaymentCards::noPhraseText() {
    return "Kredi kartı bilgileri için şifreleme parolası tanımlanmamış (Database.Ini, [" + kSettingSection +
           "] " + kSettingKey + ").";
}

QString PaymentCards::unreadableText() {
    return QStringLiteral("Bu kartın bilgileri okunamıyor (başka bir şifreleme parolasıyla kaydedilmiş ya da "
                          "parola tanımlanmamış). Doğru parola tanımlanmadan kart değiştirilemez.");
}

std::optional<QStringList> PaymentCards::opened(const QueryResult& rows, int row, int firstColumn) const {
    QStringList plain;
    // The four secret columns follow one another from firstColumn. An empty column stays empty
    // without needing the box; any other column that does not open, or that finds no box, makes
    // the whole row come back as none.
    for (int i = 0; i < 4; ++i) {
        const QString stored = rows.value(row, firstColumn + i).toString();
        if (stored.isEmpty()) {
            plain.append(QString());
            continue;
        }
        const std::optional<QString> secret = m_box ? m_box->open(stored) : std::nullopt;
        if (!secret)
            return std::nullopt;
        plain.append(*secret);
    }
    return plain;
}

QVector<PaymentCard> PaymentCards::of(int memberId) {
    QueryResult rows;
    // The default card comes first, and the rest follow by id.
    if (!m_db.run("SELECT ID, UYEID, KARTNO, KARTSAHIBI, KARTSONKULLANMA, KARTCVV2, VARSAYILAN, VISA_MASTER, "
                  "BANKAADI FROM UYEKREDIKARTI WHERE UYEID = ? ORDER BY VARSAYILAN DESC, ID",
                  {memberId}, &rows))
        fail(m_db);
    QVector<PaymentCard> cards;
    for (int r = 0; r < rows.rowCount(); ++r) {
        PaymentCard card;
        card.id = rows.value(r, 0);
        card.memberId = rows.value(r, 1).toInt();
        // Columns 2 to 5 are KARTNO, KARTSAHIBI, KARTSONKULLANMA and KARTCVV2.
        const std::optional<QStringList> secrets = opened(rows, r, 2);
        card.readable = secrets.has_value();
        if (secrets) {
            card.number = secrets->at(0);
            card.holder = secrets->at(1);
            card.expiry = secrets->at(2);
            card.cvv2 = secrets->at(3);
        }
        card.isDefault = rows.value(r, 6).toInt() != 0;
        card.visaMaster = rows.value(r, 7).toInt();
        card.bank = rows.value(r, 8).toString();
        cards.append(card);
    }
    return cards;
}

QVariant PaymentCards::seal(const QString& plain) const {
    // An empty field is stored as null, not as a sealed empty string.
    if (plain.isEmpty())
        return {};
    const QString sealed = m_box->seal(plain);
    // An empty result means sealing failed, and the save stops before its transaction.
    if (sealed.isEmpty())
        throw MiravaError(QStringLiteral("Kart bilgileri şifrelenemedi."));
    return sealed;
}

int PaymentCards::save(const PaymentCard& card) {
    // Checked before any sealing, because seal() uses the box without testing it.
    if (!m_box)
        throw MiravaError(noPhraseText());
    // All four are sealed before the transaction opens, so a sealing failure writes nothing.
    const QVariantList secrets{seal(card.number), seal(card.holder), seal(card.expiry), seal(card.cvv2)};
    TransactionScope scope(m_db);
    if (!scope.isActive())
        fail(m_db, scope.error());
    QSqlError error;
    int id = card.id.toInt();
    if (card.id.isNull()) {
        // A new card draws its id from the counter.
        const std::optional<int> next = Counters(m_db).SPREADID2("UYEKREDIKARTI", "ID");
        if (!next)
            fail(m_db);
        id = *next;
        // Desks adding a member's first card at once wait on the member's row, so only one of them
        // makes it the default.
        QueryResult existing;
        if (!m_db.run("SELECT UYEID FROM UYEKART WHERE UYEID = ?" + m_db.dialect().lockRowsClause(),
                      {card.memberId}, nullptr, nullptr, &error) ||
            !m_db.run("SELECT COUNT(*) FROM UYEKREDIKARTI WHERE UYEID = ?", {card.memberId}, &existing,
                      nullptr, &error))
            fail(m_db, error);
        // The member's first card becomes the default whatever the card in hand says.
        const bool first = existing.value(0, 0).toInt() == 0;
        // The secret columns are filled by the shared update further down, in the same
        // transaction.
        if (!m_db.run("INSERT INTO UYEKREDIKARTI (ID, UYEID, VARSAYILAN, VISA_MASTER, BANKAADI) VALUES (?, "
                      "?, ?, ?, ?)",
                      {id, card.memberId, (first || card.isDefault) ? 1 : 0, card.visaMaster, card.bank},
                      nullptr, nullptr, &error))
            fail(m_db, error);
    } else {
        // What is stored decides, not the card in hand: secrets written under another phrase would be
        // overwritten by whatever an unreadable card shows, so such a card is left exactly as it is.
        QueryResult stored;
        // Locks the stored card's row so that the check and the writes below see the same row.
        if (!m_db.run("SELECT KARTNO, KARTSAHIBI, KARTSONKULLANMA, KARTCVV2 FROM UYEKREDIKARTI WHERE ID = ?" +
                          m_db.dialect().lockRowsClause(),
                      {id}, &stored, nullptr, &error))
            fail(m_db, error);
        if (stored.isEmpty())
            throw MiravaError(QStringLiteral("Kart bulunamadı; başka bir yerden silinmiş olabilir."));
        // The four stored columns are tried under this box; if they do not open, nothing is
        // changed.
        if (!opened(stored, 0, 0))
            throw MiravaError(unreadableText());
        if (!m_db.run("UPDATE UYEKREDIKARTI SET VARSAYILAN = ?, VISA_MASTER = ?, BANKAADI = ? WHERE ID = ?",
                      {card.isDefault ? 1 : 0, card.visaMaster, card.bank, id}, nullptr, nullptr, &error))
            fail(m_db, error);
    }
    // Marking a card as the default clears the flag on the member's other cards.
    if (card.isDefault && !m_db.run("UPDATE UYEKREDIKARTI SET VARSAYILAN = 0 WHERE UYEID = ? AND ID <> ?",
                                    {card.memberId, id}, nullptr, nullptr, &error))
        fail(m_db, error);
    // Both new and changed cards get all four sealed secrets here, with null for empty fields.
    if (!m_db.run("UPDATE UYEKREDIKARTI SET KARTNO = ?, KARTSAHIBI = ?, KARTSONKULLANMA = ?, KARTCVV2 = ? "
                  "WHERE ID = ?",
                  secrets + QVariantList{id}, nullptr, nullptr, &error))
        fail(m_db, error);
    if (!scope.commit())
        fail(m_db, scope.error());
    return id;
}

void PaymentCards::remove(int id) {
    QSqlError error;
    // No transaction and no check: an id that has no row deletes nothing and raises no error.
    if (!m_db.run("DELETE FROM UYEKREDIKARTI WHERE ID = ?", {id}, nullptr, nullptr, &error))
        fail(m_db, error);
}

QString PaymentCards::masked(const QString& number) {
    QString digits = number;
    // Spaces are stripped first, so "1234 5678 9012 3456" shows as "**** **** **** 3456"; an empty
    // number shows nothing.
    digits.remove(' ');
    return digits.isEmpty() ? QString() : QStringLiteral("**** **** **** ") + digits.right(4);
}

} // namespace mirava
