/*
 * Records entries and exits in UYEGELIS and protects older rows. protectPast installs edit and
 * delete hooks that throw for a row dated before today by the local clock. add inserts one row
 * straight through the connection and throws MiravaError when that fails.
 */
#include "members/MemberVisits.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

#include <QDateTime>

namespace mirava {

namespace {
bool pastVisit(const TDDSet& visits) {
    // A null or unreadable TARIH gives an invalid date, so such a row stays editable and
    // deletable.
    const QDateTime date = QueryResult::toDateTime(visits.value("TARIH"));
    return date.isValid() && date.date() < QDate::currentDate();
}
} // namespace

QString MemberVisits::kindText(Kind kind) {
    return kind == Entry ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
}

void MemberVisits::protectPast(TDDSet& visits) {
    visits.BeforeEdit = [](TDDSet& row) {
        if (pastVisit(row))
            throw MiravaError(QStringLiteral("Eski Tarihli Kayıtları Değiştiremezsiniz"));
    };
    visits.BeforeDelete = [](TDDSet& row) {
        if (pastVisit(row))
            throw MiravaError(QStringLiteral("Eski tarihli Kayıtları Silemezsiniz"));
    };
}

MemberVisits::MemberVisits(TMiravaDB& db) : m_db(db) {}

void MemberVisits::add(int memberId, Kind kind, const QString& message) {
    const QDateTime now = QDateTime::currentDateTime();
    // TARIH and SAAT come from the same moment: TARIH is that day at midnight and SAAT the full
    // time. An empty message is stored as NULL, and TIP is "GIRIS" or "CIKIS".
    if (!m_db.run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP, MESAJ) VALUES (?, ?, ?, ?, ?)",
                  {memberId, now.date().startOfDay(), now, kindText(kind),
                   message.isEmpty() ? QVariant() : QVariant(message)}))
        throw MiravaError(m_db.lastError());
}

} // namespace mirava
