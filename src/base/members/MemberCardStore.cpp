/*
 * Applies the member card rules that need the database or the settings. It reads settings from the
 * "Uye Kart" section and writes results straight into the member row of a TDDSet. A failed query
 * is thrown as a MiravaError carrying the database's last error, so a caller's save stops there. A
 * row that is simply not found is treated as nothing to apply. checkBeforePost relies on
 * requireFreeCardNumber, and applyNewMemberDefaults relies on the card number rule of
 * MemberCardRules.
 */
#include "members/MemberCardStore.h"

#include "data/DataEnvironment.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "members/MemberCardRules.h"

#include <QDateTime>
#include <QTime>

namespace mirava {

namespace {
const QString kMemberCardSection = QStringLiteral("Uye Kart");

QTime settingTime(DataEnvironment& dm, const QString& key, const QString& fallback) {
    const QTime time =
        QTime::fromString(dm.readParam(kMemberCardSection, key, fallback).trimmed(), QStringLiteral("H:mm"));
    // A setting that is not a valid "H:mm" time, such as "8.30", falls back to the default, while
    // "8:30" parses.
    return time.isValid() ? time : QTime::fromString(fallback, QStringLiteral("H:mm"));
}
} // namespace

MemberCardStore::MemberCardStore(DataEnvironment& dm) : m_dm(dm), m_db(dm.DB()) {}

void MemberCardStore::ensureSpaType() {
    QueryResult rows;
    if (!m_db.run("SELECT COUNT(*) FROM UYELIKTIP WHERE UTIPID = 0", {}, &rows))
        throw MiravaError(m_db.lastError());
    // The row is inserted only when no UTIPID 0 row exists, so calling this again changes nothing.
    if (rows.value(0, 0).toInt() == 0 &&
        !m_db.run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, ACIKLAMA) VALUES (0, 'SPA', 'Spa')"))
        throw MiravaError(m_db.lastError());
}

void MemberCardStore::requireFreeCardNumber(const QString& cardNumber, int memberId) {
    QueryResult rows;
    // The member's own row is excluded, so saving a card again with its own number passes.
    if (!m_db.run("SELECT COUNT(*) FROM UYEKART WHERE KARTNO = ? AND UYEID <> ?", {cardNumber, memberId},
                  &rows))
        throw MiravaError(m_db.lastError());
    if (rows.value(0, 0).toInt() > 0)
        throw MiravaError(QStringLiteral("Bu Kartno Kullanılmaktadır"));
}

void MemberCardStore::applyNewMemberDefaults(TDDSet& member) {
    const QDate today = QDate::currentDate();
    const QDateTime midnight = today.startOfDay();
    member.setValue("AKTIF", "A");
    member.setValue("UYEBAS", midnight);
    member.setValue("UYEBITIS", today.addDays(30).startOfDay());
    member.setValue("BASSAAT", QDateTime(today, settingTime(m_dm, "Standart Başlama Saati", "08:00")));
    member.setValue("BITISSAAT", QDateTime(today, settingTime(m_dm, "Standart Bitiş Saati", "22:00")));
    member.setValue("SOZLESMETARIHI", midnight);
    const std::pair<const char*, const char*> marks[] = {{"EMAILAT", "Otomatik Emaillere Dahil Et (E/H)"},
                                                         {"SMSCEK", "Otomatik SMSlere Dahil Et (E/H)"},
                                                         {"MEKTUPAT", "Otomatik Mektuplara Dahil Et (E/H)"}};
    // Each mark is the setting's first letter, upper-cased: "evet" gives "E", and an unset setting
    // gives "H".
    for (const auto& [field, key] : marks)
        member.setValue(
            field,
            m_dm.readParam(kMemberCardSection, QString::fromUtf8(key), "H").trimmed().left(1).toUpper());
    // The number is built from whatever UYEID the row holds at this point.
    member.setValue("KARTNO", MemberCardRules::newCardNumber(member.value("UYEID").toInt()));
}

void MemberCardStore::checkBeforePost(TDDSet& member) {
    const int id = member.value("UYEID").toInt();
    const QString typed = member.value("KARTNO").toString();
    // A substitute number may already be another member's card too; it is refused like a typed one,
    // and the row keeps what was typed until it is free.
    const QString number = MemberCardRules::cardNumberOnSave(typed, id);
    requireFreeCardNumber(number, id);
    // A typed number is left untouched; only a substitute number is written back.
    if (number != typed)
        member.setValue("KARTNO", number);
}

bool MemberCardStore::startDependant(TDDSet& member, const QString& firstName) {
    // Read before append, so the dependant takes these values from the card shown when this was
    // called.
    const QVariant mainMember = member.value("UYEID");
    const QVariant surname = member.value("SOYADI");
    // A blank name, a card without a UYEID, or a refused append starts nothing and returns false.
    if (firstName.trimmed().isEmpty() || mainMember.isNull() || !member.append())
        return false;
    member.setValue("ASILUYEID", mainMember);
    member.setValue("ADI", firstName.trimmed());
    member.setValue("SOYADI", surname);
    return true;
}

void MemberCardStore::applyDiscountReason(TDDSet& member, const QVariant& reasonId) {
    // An unset or null reason leaves INDORAN as it is, and so does a reason id with no row.
    if (!reasonId.isValid() || reasonId.isNull())
        return;
    QueryResult rows;
    if (!m_db.run("SELECT INDORAN FROM KRUYEINDIRIM WHERE ID = ?", {reasonId.toInt()}, &rows))
        throw MiravaError(m_db.lastError());
    if (!rows.isEmpty())
        member.setValue("INDORAN", rows.value(0, 0));
}

QString MemberCardStore::mainMemberName(const QVariant& mainMemberId) {
    if (mainMemberId.isNull())
        return {};
    QueryResult rows;
    if (!m_db.run("SELECT ADI, SOYADI FROM UYEKART WHERE UYEID = ?", {mainMemberId}, &rows))
        throw MiravaError(m_db.lastError());
    // A null id or a member that is no longer found gives an empty name.
    return rows.isEmpty() ? QString() : MemberCardRules::fullName(rows.value(0, 0), rows.value(0, 1));
}

} // namespace mirava
