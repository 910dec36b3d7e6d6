/*
 * Finds or creates the member a quick sale is for, working on the UYEKART table. proposeCardNumber
 * draws card numbers from the UYEKART_KARTNO counter. When a drawn number is already on a card, it
 * moves the counter past the highest numeric card and draws again. candidates matches members
 * loosely and findExact matches them exactly. save checks the required fields, then in one
 * transaction takes the chosen member, an exactly matching one or a newly inserted one, and writes
 * the note. Every database failure becomes a MiravaError carrying the driver's text.
 */
#include "spa/QuickMember.h"

#include "data/Counters.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"
#include "members/MemberSearch.h"

#include <QSqlError>
#include <limits>

namespace mirava {

namespace {

// Proposed card numbers are this base plus the counter value, so counter value 7 proposes
// "100007".
constexpr int kCardBase = 100000;
const QString kCardCounter = QStringLiteral("UYEKART_KARTNO");

// Runs a select and returns its rows. A failed run throws instead of returning an empty result, so
// an error is never taken for "no rows".
QueryResult quickMemberRows(TMiravaDB& db, const QString& sql, const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!db.run(sql, params, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    return rows;
}

// Trims the text and cuts it to the column size. An empty result becomes a null QString variant,
// so the column is written as NULL rather than ''. In findExact a blank phone therefore compares
// as CEP = NULL, which no row satisfies.
QVariant quickMemberText(const QString& text, int size) {
    const QString trimmed = text.trimmed().left(size);
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

} // namespace

QuickMember::QuickMember(TMiravaDB& db) : m_db(db) {}

QuickMember::HotelAbsence QuickMember::withoutHotel(bool posCollects, bool sendsToFolio) {
    return posCollects || sendsToFolio ? HotelAbsence::Close : HotelAbsence::HideRoomFields;
}

// Checks card, first name and surname in that order and stops at the first blank one; text of only
// spaces counts as blank.
QString QuickMember::requiredRefusal(const Input& input) {
    if (input.cardNumber.trimmed().isEmpty())
        return QStringLiteral("Lütfen Kart Numarasını Girin!");
    if (input.firstName.trimmed().isEmpty())
        return QStringLiteral("Lütfen Adını Girin!");
    if (input.surname.trimmed().isEmpty())
        return QStringLiteral("Lütfen Soyadını Girin!");
    return QString();
}

// Example: a highest card of 100042 gives 100042 - 99999 = 43, which is that card's counter value
// (42) plus one. A highest card of 500, below the base, gives 501. The int cast holds because
// highestNumericCard only returns values below INT_MAX.
int QuickMember::counterAfterClash(qint64 highestCard) {
    return int(highestCard + 1 > kCardBase ? highestCard - (kCardBase - 1) : highestCard + 1);
}

bool QuickMember::cardTaken(const QString& card) {
    return !quickMemberRows(m_db, QStringLiteral("SELECT UYEID FROM UYEKART WHERE KARTNO = ?"), {card})
                .isEmpty();
}

qint64 QuickMember::highestNumericCard() {
    // Card numbers are texts; only those made of digits alone count, and only those a counter can reach.
    const QueryResult rows =
        quickMemberRows(m_db, QStringLiteral("SELECT KARTNO FROM UYEKART WHERE KARTNO IS NOT NULL"), {});
    qint64 highest = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString card = rows.value(r, 0).toString().trimmed();
        // The digit test also rejects a leading sign, such as "-5", which toLongLong would accept.
        bool digits = !card.isEmpty();
        for (const QChar c : card)
            digits = digits && c >= u'0' && c <= u'9';
        bool ok = false;
        const qint64 number = card.toLongLong(&ok);
        // Cards at or above INT_MAX are skipped. When no card qualifies, 0 is returned.
        if (digits && ok && number < std::numeric_limits<int>::max() && number > highest)
            highest = number;
    }
    return highest;
}

QString QuickMember::proposeCardNumber() {
    Counters counters(m_db);
    // A clash resets the counter above every numeric card, so the second proposal is free unless
    // another desk took it meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<int> next = counters.SP_SAYAC_BUL(kCardCounter);
        if (!next)
            throw MiravaError(counters.lastError());
        const QString card = QString::number(qint64(kCardBase) + *next);
        if (!cardTaken(card))
            return card;
        QSqlError error;
        // The reset writes SIRANO of this counter's row directly. The loop allows three draws
        // before giving up with the message below.
        if (!m_db.run(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ? WHERE TABLENAME = ?"),
                      {counterAfterClash(highestNumericCard()), Counters::counterName(kCardCounter)}, nullptr,
                      nullptr, &error))
            throw MiravaError(TMiravaDB::errorText(error));
    }
    throw MiravaError(QStringLiteral("Boş bir kart numarası bulunamadı; lütfen tekrar deneyin."));
}

// Each filled field adds one LIKE condition on its own column, and all conditions are joined by
// AND. So a typed card and surname find only members matching both. Column names come only from
// the fixed list; the typed values go in as parameters.
QVector<MemberPanel::Member> QuickMember::candidates(const Input& input) {
    const SqlDialect& d = m_db.dialect();
    QStringList conditions;
    QVariantList params;
    const std::pair<const char*, const QString*> typed[] = {{"KARTNO", &input.cardNumber},
                                                            {"CEP", &input.phone},
                                                            {"ADI", &input.firstName},
                                                            {"SOYADI", &input.surname}};
    for (const auto& [column, text] : typed) {
        const QString key = MemberSearch::key(*text);
        if (key.isEmpty())
            continue;
        conditions.append(d.asciiUpper(QString::fromLatin1(column)) + " LIKE ?" + MemberSearch::likeEscape());
        params.append(MemberSearch::pattern(key));
    }
    if (conditions.isEmpty())
        return {};
    const QueryResult rows =
        quickMemberRows(m_db,
                        "SELECT UYEID, ADI, SOYADI, KARTNO, TCKIMLIKNO, ODANO, CEP FROM UYEKART WHERE " +
                            conditions.join(" AND ") + " ORDER BY ADI, SOYADI, UYEID",
                        params);
    QVector<MemberPanel::Member> found;
    for (int r = 0; r < rows.rowCount(); ++r)
        found.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                      rows.value(r, 3).toString(), rows.value(r, 4).toString(), rows.value(r, 5).toString(),
                      rows.value(r, 6).toString(), 0});
    return found;
}

// The ORDER BY puts a card match first, then the lowest UYEID. If one member holds the card and
// another has the phone and name, the card holder is returned.
std::optional<int> QuickMember::findExact(const Input& input) {
    // A blank telephone is no telephone: it never matches another blank one.
    const QueryResult rows = quickMemberRows(
        m_db,
        QStringLiteral("SELECT UYEID FROM UYEKART WHERE KARTNO = ? OR (CEP = ? AND ADI = ? AND SOYADI = ?) "
                       "ORDER BY CASE WHEN KARTNO = ? THEN 0 ELSE 1 END, UYEID"),
        {input.cardNumber.trimmed(), quickMemberText(input.phone, 20), input.firstName.trimmed(),
         input.surname.trimmed(), input.cardNumber.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.value(0, 0).toInt();
}

// Refusals are checked before the transaction opens, so a missing field never reaches the
// database.
int QuickMember::save(const Input& input, int chosenMemberId) {
    const QString refusal = requiredRefusal(input);
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
    TransactionScope scope(m_db);
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    std::optional<int> member;
    // A chosen id is read again inside the transaction, so a member removed since the list was
    // shown is refused.
    if (chosenMemberId != 0) {
        if (quickMemberRows(m_db, QStringLiteral("SELECT UYEID FROM UYEKART WHERE UYEID = ?"),
                            {chosenMemberId})
                .isEmpty())
            throw MiravaError(QStringLiteral("Seçilen üye bulunamadı."));
        member = chosenMemberId;
    } else {
        member = findExact(input);
    }
    QSqlError error;
    if (!member) {
        // The card is the only inserted text not cut by quickMemberText, so an over-long card is
        // refused here rather than shortened.
        if (input.cardNumber.trimmed().size() > 20)
            throw MiravaError(QStringLiteral("Kart numarası en fazla 20 karakter olabilir."));
        Counters counters(m_db);
        member = counters.SPREADID2(QStringLiteral("UYEKART"), QStringLiteral("UYEID"));
        if (!member)
            throw MiravaError(counters.lastError());
        // UTIPID 0 makes the member a spa customer (SPAUYE 1), not a club member.
        if (!m_db.run(
                QStringLiteral("INSERT INTO UYEKART (UYEID, KARTNO, ODANO, ADI, SOYADI, CEP, CINSIYETI, "
                               "UYRUKKODU, ACENTA, UTIPID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {*member, input.cardNumber.trimmed(), quickMemberText(input.roomNumber, 10),
                 quickMemberText(input.firstName, 50), quickMemberText(input.surname, 50),
                 quickMemberText(input.phone, 20), quickMemberText(input.gender, 1),
                 quickMemberText(input.nationality, 3), quickMemberText(input.agency, 50)},
                nullptr, nullptr, &error))
            throw MiravaError(TMiravaDB::errorText(error));
    }
    // A blank note leaves the one on the card.
    if (!input.note.trimmed().isEmpty() &&
        !m_db.run(QStringLiteral("UPDATE UYEKART SET ACIKLAMA = ? WHERE UYEID = ?"),
                  {input.note.trimmed().left(100), *member}, nullptr, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    // Nothing is committed before this point; an exception thrown earlier skips the commit.
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    return *member;
}

} // namespace mirava
