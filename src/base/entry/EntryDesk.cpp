/*
 * Reads what the entry desk shows from the database: members found by card or by name, one member
 * with the key of his newest visit and his balances, and the tiles of the contracts and open
 * visits he can come in or leave on. Every query goes through run(), and a failed read returns
 * std::nullopt. Both member reads select kEntryDeskMemberColumns, and entryDeskMember maps those
 * rows. readTiles joins each contract with its type's entry windows, folds the rows back into one
 * tile per contract and chooses the window of now. readOpenVisitTiles adds the open visits that no
 * contract tile carries.
 */
#include "entry/EntryDesk.h"

#include "account/MemberBalances.h"
#include "data/QueryResult.h"
#include "data/ReportingRun.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "datamodule/ParamStore.h"
#include "members/MemberSearch.h"
#include "members/RunningContract.h"

#include <QSqlError>

namespace mirava {

namespace {

// entryDeskMember reads each of these columns by name, so the list and that function must change
// together.
const QString kEntryDeskMemberColumns =
    QStringLiteral("U.UYEID, U.ADI, U.SOYADI, U.TCKIMLIKNO, U.KARTNO, U.AKTIF, U.GIRISMESAJ, U.UYEBAS");

// Fills only the card's fields; keyNumber and the debts keep their defaults unless member() sets
// them.
EntryMember entryDeskMember(const QueryResult& rows, int row) {
    EntryMember member;
    member.id = rows.value(row, "UYEID").toInt();
    member.firstName = rows.value(row, "ADI").toString();
    member.surname = rows.value(row, "SOYADI").toString();
    member.identityNumber = rows.value(row, "TCKIMLIKNO").toString();
    member.cardNumber = rows.value(row, "KARTNO").toString();
    member.status = rows.value(row, "AKTIF").toString();
    member.entryMessage = rows.value(row, "GIRISMESAJ").toString();
    member.memberSince = QueryResult::toDate(rows.value(row, "UYEBAS"));
    return member;
}

// Reads the window columns that readTiles renamed (IZIN, IZIN_TARIH) so they do not clash with
// X.*; an unreadable day list gives no days, and an unreadable time gives an invalid QTime.
EntryWindow entryDeskWindow(const QueryResult& rows, int row) {
    EntryWindow window;
    window.id = rows.value(row, "IZIN").toInt();
    window.validFrom = QueryResult::toDate(rows.value(row, "IZIN_TARIH"));
    window.days = EntryWindow::parseDays(rows.value(row, "GUNLER").toString());
    window.start = EntryWindow::parseTime(rows.value(row, "BSAAT").toString());
    window.end = EntryWindow::parseTime(rows.value(row, "SSAAT").toString());
    return window;
}

} // namespace

EntryDesk::EntryDesk(TMiravaDB& db) : m_db(db) {}

// Every query of the desk passes m_lastError to reportingRun here, so a failed read leaves its
// error in one place for lastError().
bool EntryDesk::run(const QString& sql, const QVariantList& params, QueryResult& rows) {
    return reportingRun(m_db, sql, params, rows, m_lastError);
}

// The condition is pasted into the SQL text, so callers pass only fixed fragments and give values
// through `params` as '?' placeholders. A failed read returns nothing; no match returns an empty
// vector.
std::optional<QVector<EntryMember>> EntryDesk::readMembers(const QString& condition,
                                                           const QVariantList& params) {
    QueryResult rows;
    // The member id after the names keeps members with equal names in a stable order.
    if (!run("SELECT " + kEntryDeskMemberColumns + " FROM UYEKART U WHERE " + condition +
                 " ORDER BY U.ADI, U.SOYADI, U.UYEID",
             params, rows))
        return std::nullopt;
    QVector<EntryMember> members;
    members.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        members.append(entryDeskMember(rows, row));
    return members;
}

std::optional<QVector<EntryMember>> EntryDesk::find(const QString& text) {
    // A card read is answered through the card number's index; only a text that is nobody's card
    // number reads every name, which no index can serve for a "contains" search.
    const auto byCard = findByCard(text);
    // A failed card read and a card hit both return at once; only an empty, successful card result
    // falls through to the slower name search.
    if (!byCard || !byCard->isEmpty())
        return byCard;
    const QString key = MemberSearch::key(text);
    // With nothing left of the text, no query runs and the result is an empty list; m_lastError
    // was already cleared by findByCard.
    if (key.isEmpty())
        return QVector<EntryMember>();
    // Null name parts count as empty, so a member with no surname still matches on the first name;
    // asciiUpper is applied to the name here, and the pattern is built from MemberSearch::key.
    const QString name =
        m_db.dialect().asciiUpper(QStringLiteral("COALESCE(U.ADI, '') || ' ' || COALESCE(U.SOYADI, '')"));
    return readMembers(name + " LIKE ?" + MemberSearch::likeEscape(), {MemberSearch::pattern(key)});
}

std::optional<QVector<EntryMember>> EntryDesk::findByCard(const QString& card) {
    // Cleared first so that a blank card, which runs no query, does not leave an earlier read's
    // error behind.
    m_lastError.clear();
    if (card.trimmed().isEmpty())
        return QVector<EntryMember>();
    // The card is trimmed, so surrounding whitespace from a reader still gives an exact match.
    return readMembers(QStringLiteral("U.KARTNO = ?"), {card.trimmed()});
}

// The key subquery takes the newest visit by date, time and id; its CASE yields null unless that
// visit is a 'GIRIS', so keyNumber stays empty after an exit. The LEFT JOIN with COALESCE gives 0
// debts to a member with no balance rows.
std::optional<EntryMember> EntryDesk::member(int memberId, const QDate& today) {
    // The key of the newest visit is offered again only while that visit is an entry.
    const QString sql =
        "SELECT " + kEntryDeskMemberColumns +
        ", (SELECT CASE WHEN G.TIP = 'GIRIS' THEN G.ANAHTARNO END FROM UYEGELIS G "
        "WHERE G.UYEID = U.UYEID ORDER BY G.TARIH DESC, G.SAAT DESC, G.UYEGELISID DESC" +
        m_db.dialect().limitClause(1) +
        ") AS ANAHTARNO, COALESCE(B.TOPLAMBORCU, 0) AS BORC, COALESCE(B.EXTRABORCU, 0) AS EK_BORC "
        "FROM UYEKART U LEFT JOIN (" +
        MemberBalances::groupedSql(QStringLiteral("UYEID = ?")) +
        ") B ON B.UYEID = U.UYEID WHERE U.UYEID = ?";
    QueryResult rows;
    // The balance subquery's parameters come first because it appears before the outer WHERE,
    // whose single placeholder takes the trailing memberId. An unknown id gives no rows and
    // returns nothing, just as a failed read does.
    if (!run(sql, MemberBalances::params(today, {memberId}) + QVariantList{memberId}, rows) || rows.isEmpty())
        return std::nullopt;
    EntryMember member = entryDeskMember(rows, 0);
    member.keyNumber = rows.value(0, "ANAHTARNO").toString();
    member.debt = rows.value(0, "BORC").toDouble();
    member.extraDebt = rows.value(0, "EK_BORC").toDouble();
    return member;
}

// Contract tiles come first, then open-visit tiles; an id of 0 in both reads means no narrowing.
std::optional<QVector<EntryTile>> EntryDesk::tiles(int memberId, const QDateTime& now) {
    auto contracts = readTiles(memberId, 0, now);
    // The open visits are read only when the contract read succeeded, so the single check below
    // covers both failures before *contracts is dereferenced.
    const auto openVisits = contracts ? readOpenVisitTiles(memberId, 0) : std::nullopt;
    if (!openVisits)
        return std::nullopt;
    *contracts += *openVisits;
    return contracts;
}

// The id narrows the read to one visit; an id of 0 would give the open visit with the lowest id.
std::optional<EntryTile> EntryDesk::openVisitTile(int memberId, int visitId) {
    const auto found = readOpenVisitTiles(memberId, visitId);
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->first();
}

std::optional<QVector<EntryTile>> EntryDesk::readOpenVisitTiles(int memberId, int visitId) {
    // A contract tile carries the member's open entries on a contract of his; every other open visit
    // (none of the contract tiles would ever close it) gets a tile of its own.
    QString sql = QStringLiteral(
        "SELECT G.UYEGELISID, G.TARIH, G.SAAT, (SELECT K.AKTIF FROM UYEKART K WHERE K.UYEID = G.UYEID) "
        "AS AKTIF_1 FROM UYEGELIS G WHERE G.UYEID = ? AND G.CIKISSAAT IS NULL AND NOT ("
        "COALESCE(G.TIP, '') = 'GIRIS' AND EXISTS (SELECT 1 FROM KRUYEUYELIK C WHERE C.UUYELIKID = "
        "G.UUYELIKID AND (C.UYEID = G.UYEID OR C.DOUBLE_UYEID = G.UYEID)))");
    QVariantList params{memberId};
    if (visitId > 0) {
        sql += QStringLiteral(" AND G.UYEGELISID = ?");
        // The visit id's placeholder is the last one in the text, so it goes after memberId.
        params.append(visitId);
    }
    QueryResult rows;
    if (!run(sql + QStringLiteral(" ORDER BY G.UYEGELISID"), params, rows))
        return std::nullopt;
    QVector<EntryTile> tiles;
    for (int row = 0; row < rows.rowCount(); ++row) {
        EntryTile tile;
        // openVisitOnly makes closedText refuse entry and countText stay empty; the nonzero
        // openVisitId makes inside() true, so the tile still takes a click to leave. contractId
        // stays 0.
        tile.openVisitOnly = true;
        tile.memberId = memberId;
        tile.openVisitId = rows.value(row, "UYEGELISID").toInt();
        tile.cardStatus = rows.value(row, "AKTIF_1").toString();
        tile.typeName = EntryTile::openVisitName();
        // TARIH gives the day, and only the time of day is taken from SAAT; the two form the
        // moment shown in the note.
        tile.typeNote =
            EntryTile::openVisitNote(QDateTime(QueryResult::toDate(rows.value(row, "TARIH")),
                                               QueryResult::toDateTime(rows.value(row, "SAAT")).time()));
        tiles.append(tile);
    }
    return tiles;
}

// Nothing comes back when the contract neither runs on the day of `now` nor holds an open entry of
// the member.
std::optional<EntryTile> EntryDesk::tile(int memberId, int contractId, const QDateTime& now) {
    const auto found = readTiles(memberId, contractId, now);
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->first();
}

std::optional<QVector<EntryTile>> EntryDesk::readTiles(int memberId, int contractId, const QDateTime& now) {
    const QDate today = now.date();
    // The month's entries are counted over a half-open range: for a day in March, from 1 March up
    // to but not including 1 April. addMonths also carries December into the next year's January.
    const QDate monthStart(today.year(), today.month(), 1);
    // One row per contract and window of its type; the window of now is chosen here, where the
    // weekday is the program's and not a connection setting. The member's open entry on the contract
    // says he is inside; his entries of this calendar month count against the quota.
    QString sql =
        "SELECT X.*, W.ID AS IZIN, W.TARIH AS IZIN_TARIH, W.GUNLER, W.BSAAT, W.SSAAT FROM ("
        "SELECT C.UUYELIKID, C.UTIPID, C.AKTIF, C.GIRISCIKISACK, T.UYELIKTIPI, T.ACIKLAMA AS UYELIKACIKLAMA, "
        "T.GIRISSAYISI, CASE WHEN " +
        RunningContract::runsOn(m_db.dialect(), QStringLiteral("C"), QStringLiteral("?")) +
        " THEN 1 ELSE 0 END AS GECERLI, "
        "(SELECT MAX(G.UYEGELISID) FROM UYEGELIS G WHERE G.UUYELIKID = C.UUYELIKID AND G.UYEID = ? "
        "AND G.TIP = 'GIRIS' AND G.CIKISSAAT IS NULL) AS SON_HAREKET, "
        "(SELECT COUNT(*) FROM UYEGELIS G WHERE G.UUYELIKID = C.UUYELIKID AND G.UYEID = ? "
        "AND G.TIP = 'GIRIS' AND G.TARIH >= ? AND G.TARIH < ?) AS GIRIS_ADET, "
        "CASE WHEN EXISTS (SELECT 1 FROM KRUYEGIRIS_IZIN I WHERE I.UTIPIID = C.UTIPID) THEN 1 ELSE 0 END "
        "AS IZIN_VAR, "
        "(SELECT K.AKTIF FROM UYEKART K WHERE K.UYEID = ?) AS AKTIF_1 "
        "FROM KRUYEUYELIK C LEFT JOIN UYELIKTIP T ON T.UTIPID = C.UTIPID "
        "WHERE (C.UYEID = ? OR C.DOUBLE_UYEID = ?)";
    // The values follow the placeholders in text order. The SQL after runsOn holds seven
    // placeholders, so the two todays at the front fill the runsOn condition. Then come
    // SON_HAREKET's member, GIRIS_ADET's member and month bounds, AKTIF_1's member, and the two of
    // the WHERE.
    QVariantList params{today,    today,    memberId, memberId, monthStart, monthStart.addMonths(1),
                        memberId, memberId, memberId};
    if (contractId > 0) {
        // This is added inside the X subquery, before its closing parenthesis, so it filters
        // contracts before they are joined with windows.
        sql += QStringLiteral(" AND C.UUYELIKID = ?");
        params.append(contractId);
    }
    // The LEFT JOIN keeps a contract without windows as one row with a null IZIN. The WHERE also
    // keeps a contract that no longer runs while the member is inside on it, so he can still
    // leave. Ordering by contract groups each contract's rows, which the loop below relies on.
    sql += QStringLiteral(") X LEFT JOIN KRUYEGIRIS_IZIN W ON W.UTIPIID = X.UTIPID "
                          "WHERE X.GECERLI = 1 OR X.SON_HAREKET IS NOT NULL ORDER BY X.UUYELIKID, W.ID");
    QueryResult rows;
    if (!run(sql, params, rows))
        return std::nullopt;
    QVector<EntryTile> tiles;
    QVector<EntryWindow> windows;
    // Closes the current contract's group. It must run before each new tile is appended and once
    // after the loop; otherwise one contract's windows would pass to the next contract, or the
    // last tile would get no window. The join and IZIN_VAR both match on UTIPID, so only
    // restricted types bring windows.
    const auto finish = [&] {
        if (!tiles.isEmpty() && tiles.last().restricted)
            tiles.last().window = EntryWindow::choose(windows, now);
        windows.clear();
    };
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int contract = rows.value(row, "UUYELIKID").toInt();
        // A new tile starts on the first row and whenever the contract id changes. For example,
        // rows (7, w1), (7, w2), (9, no window) give tile 7 with two windows, then tile 9 with
        // none.
        if (tiles.isEmpty() || tiles.last().contractId != contract) {
            finish();
            EntryTile tile;
            tile.contractId = contract;
            tile.memberId = memberId;
            tile.typeId = rows.value(row, "UTIPID").toInt();
            tile.typeName = rows.value(row, "UYELIKTIPI").toString();
            tile.typeNote = rows.value(row, "UYELIKACIKLAMA").toString();
            tile.contractNote = rows.value(row, "GIRISCIKISACK").toString();
            tile.contractActive = rows.value(row, "AKTIF").toInt() != 0;
            tile.cardStatus = rows.value(row, "AKTIF_1").toString();
            tile.runsToday = rows.value(row, "GECERLI").toInt() != 0;
            // A null SON_HAREKET converts to 0, which inside() reads as outside.
            tile.openVisitId = rows.value(row, "SON_HAREKET").toInt();
            tile.restricted = rows.value(row, "IZIN_VAR").toInt() != 0;
            tile.quota = rows.value(row, "GIRISSAYISI").toInt();
            tile.entriesThisMonth = rows.value(row, "GIRIS_ADET").toInt();
            tiles.append(tile);
        }
        // A contract without windows brings one row with a null IZIN; that row adds nothing to
        // `windows`.
        if (!rows.value(row, "IZIN").isNull())
            windows.append(entryDeskWindow(rows, row));
    }
    finish();
    return tiles;
}

bool EntryDesk::asksForKey(ParamStore& params, const QString& keyNumber) {
    // The question comes only for a blank key while the setting reads "0", which is also the
    // default passed to ReadParam; any other stored value turns the question off.
    return keyNumber.trimmed().isEmpty() &&
           params.ReadParam(QStringLiteral("Genel"), QStringLiteral("Anahtar Uyarısı Gelmesin"),
                            QStringLiteral("0")) == QLatin1String("0");
}

int EntryDesk::repeatedReadSeconds(ParamStore& params) {
    constexpr int kDefaultSeconds = 5;
    bool isNumber = false;
    const int seconds =
        params.ReadParam(QStringLiteral("Giris"), repeatedReadKey(), QString::number(kDefaultSeconds))
            .trimmed()
            .toInt(&isNumber);
    // For example, " 10 " gives 10 and "-3" gives 0 (guard off); a blank or non-numeric value
    // gives the default 5.
    return isNumber ? qMax(0, seconds) : kDefaultSeconds;
}

} // namespace mirava
