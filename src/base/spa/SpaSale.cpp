/*
 * Sells a service to a member as pending agenda rows, all inside one transaction. sell opens the
 * transaction scope and fixes the sale time, using the database server's clock when the request
 * has none. It then hands over to sellLocked, which reads the service, splits a package into
 * per-service lines through packageLines, converts each line to local money at the sale day's rate
 * and inserts one AJANDA row per line. Only a sale that wrote every row is committed; any failure
 * returns a reason with no ids. packageLines reports its failure through m_error, which sellLocked
 * reads right after the call.
 */
#include "spa/SpaSale.h"

#include "data/Counters.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "spa/PackageContent.h"

#include <QSqlError>
#include <QUuid>

namespace mirava {

SpaSale::SpaSale(TMiravaDB& db, const SpaSettings& settings) : m_db(db), m_settings(settings) {}

SaleOutcome SpaSale::sell(const SaleRequest& request) {
    // The scope must be active before anything is read, so the time lookup and every insert share
    // one transaction.
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return {false, TMiravaDB::errorText(scope.error()), {}, {}};
    QDateTime saleTime = request.saleTime;
    if (!saleTime.isValid()) {
        QueryResult now;
        QSqlError error;
        if (!m_db.run("SELECT " + m_db.dialect().now(), {}, &now, nullptr, &error))
            return {false, TMiravaDB::errorText(error), {}, {}};
        saleTime = QueryResult::toDateTime(now.value(0, 0));
    }
    SaleOutcome outcome = sellLocked(request, saleTime);
    // A failed outcome skips the commit, so the rows it already inserted are never committed by
    // this call.
    if (outcome.sold && !scope.commit())
        return {false, TMiravaDB::errorText(scope.error()), {}, {}};
    return outcome;
}

// Content ids are de-duplicated in first-seen order, and ids with no KRHIZMET row are skipped.
// Each line's share is its list price times packagePrice / listTotal: a package of 150 over list
// prices 40 and 60 (total 100) gives 60 and 90. When the list prices sum to 0, each line gets an
// equal part, so 150 over two lines gives 75 each, and each line carries equalShareNote.
bool SpaSale::packageLines(int packageId, double packagePrice, const QString& content, QVector<Line>& lines) {
    QVector<int> ids;
    for (int id : PackageContent::ids(content)) {
        if (!ids.contains(id))
            ids.append(id);
    }
    double listTotal = 0;
    for (int id : ids) {
        QueryResult row;
        QSqlError error;
        if (!m_db.run("SELECT FIYAT, DOVIZ FROM KRHIZMET WHERE HIZMETID = ?", {id}, &row, nullptr, &error)) {
            m_error = TMiravaDB::errorText(error);
            return false;
        }
        if (row.isEmpty())
            continue;
        lines.append({id, row.value(0, 0).toDouble(), row.value(0, 1).toString(), packageId, QString()});
        listTotal += lines.last().price;
    }
    for (Line& line : lines) {
        if (listTotal != 0) {
            line.price = line.price * (packagePrice / listTotal);
        } else {
            // lines cannot be empty here, since this loop only runs over lines that were appended.
            line.price = packagePrice / lines.size();
            line.note = equalShareNote();
        }
    }
    return true;
}

SaleOutcome SpaSale::sellLocked(const SaleRequest& request, const QDateTime& saleTime) {
    QueryResult service;
    QSqlError error;
    if (!m_db.run("SELECT FIYAT, DOVIZ, PAKETMI, PAKETICERIK FROM KRHIZMET WHERE HIZMETID = ?",
                  {request.serviceId}, &service, nullptr, &error))
        return {false, TMiravaDB::errorText(error), {}, {}};
    if (service.isEmpty())
        return {false, serviceMissingText(), {}, {}};
    const double price = service.value(0, 0).toDouble();
    const QString content = service.value(0, 3).toString().trimmed();
    QVector<Line> lines;
    // Only a service flagged PAKETMI 1 with non-empty content is split; a read error in
    // packageLines ends the sale with its m_error.
    if (service.value(0, 2).toInt() == 1 && !content.isEmpty() &&
        !packageLines(request.serviceId, price, content, lines))
        return {false, m_error, {}, {}};
    // A package whose content names no existing service is sold as the service it is.
    if (lines.isEmpty())
        lines.append({request.serviceId, price, service.value(0, 1).toString(), 0, QString()});

    // One new group id ties all rows of this sale together through PAKETGRUP.
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    SaleOutcome outcome{true, QString(), {}, group};
    Counters counters(m_db);
    for (const Line& line : lines) {
        QueryResult rate;
        // The rate is asked for the start of the sale day, in the line's currency, with the
        // settings' rate number.
        if (!m_db.run("SELECT FNGET_KUR(?, ?, ?)",
                      {saleTime.date().startOfDay(), line.currency, m_settings.rateNumber()}, &rate, nullptr,
                      &error))
            return {false, TMiravaDB::errorText(error), {}, {}};
        // A price in a currency without a rate would be sold for nothing in local money.
        if (rate.value(0, 0).isNull())
            return {false, rateMissingText(line.currency), {}, {}};
        // Each row takes its ID from the AJANDA counter; a counter failure ends the sale with the
        // counter's error.
        const std::optional<int> id = counters.SP_SAYAC_BUL("AJANDA");
        if (!id)
            return {false, counters.lastError(), {}, {}};
        // For example, a price of 60 at a rate of 30 gives 1800 in local money, written to both
        // UCRET and ODEME.
        const double local = line.price * rate.value(0, 0).toDouble();
        // An empty user code, a package id of 0 and an empty note are written as typed nulls, so
        // the row holds NULL rather than an empty string or 0. Only package lines carry a PAKETID.
        if (!m_db.run(
                "INSERT INTO AJANDA (ID, TYPE, UYEID, ISLEMTARIH, ISLEMSAAT, LABELCOLOR, DURUM, DOVIZTUTAR, "
                "DOVIZKODU, UCRET, ODEME, ODEMES, USERCODE, PAKETGRUP, HIZMETID, PAKETID, MESSAGE) "
                "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {*id, request.memberId, saleTime, saleTime, request.labelColor, request.durum, line.price,
                 line.currency, local, local, QStringLiteral("Peşin"),
                 request.userCode.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : request.userCode,
                 group, line.serviceId,
                 line.packageId != 0 ? QVariant(line.packageId) : QVariant(QMetaType(QMetaType::Int)),
                 line.note.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : line.note},
                nullptr, nullptr, &error))
            return {false, TMiravaDB::errorText(error), {}, {}};
        outcome.ids.append(*id);
    }
    return outcome;
}

} // namespace mirava
