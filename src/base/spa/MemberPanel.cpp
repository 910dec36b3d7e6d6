/*
 * Serves the agenda's member panel with plain database reads: member lists, the waiting list, one
 * member's services by level, and the product catalogue with its categories. Every query goes
 * through memberPanelRows, which turns a database failure into a MiravaError. Member searches add
 * their condition and bound patterns through memberPanelSearch, and memberPanelMembers reads the
 * eight member columns each member query must return in the same order. removeMember is the only
 * write; it checks the member card's delete right before issuing a single guarded DELETE.
 */
#include "spa/MemberPanel.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberSearch.h"
#include "screens/ScreenRights.h"
#include "spa/AgendaMoves.h"

#include <QSqlError>

namespace mirava {

namespace {

// These two captions are both shown in the category list and recognised by products() as special
// filters, so the two uses must stay equal.
const QString kAllProducts = QStringLiteral("Hepsi");
const QString kFavouriteProducts = QStringLiteral("Favori");

QueryResult memberPanelRows(TMiravaDB& db, const QString& sql, const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!db.run(sql, params, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    return rows;
}

// The member search condition with its bound patterns; nothing for blank text.
QString memberPanelSearch(const SqlDialect& d, const QString& search, QVariantList& params) {
    // A blank or unusable search text gives an empty key and adds no condition.
    const QString key = MemberSearch::key(search);
    if (key.isEmpty())
        return QString();
    const QString pattern = MemberSearch::pattern(key);
    // The number of patterns bound here must match the placeholders in MemberSearch::matching, so
    // the two must change together.
    params << pattern << pattern << pattern;
    return " AND " + MemberSearch::matching(d, QStringLiteral("?"));
}

// Expects the columns in this order: id, name, surname, card, identity, room, mobile, then the
// waiting count.
QVector<MemberPanel::Member> memberPanelMembers(const QueryResult& rows) {
    QVector<MemberPanel::Member> members;
    members.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        members.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                        rows.value(r, 3).toString(), rows.value(r, 4).toString(), rows.value(r, 5).toString(),
                        rows.value(r, 6).toString(), rows.value(r, 7).toInt()});
    return members;
}

} // namespace

MemberPanel::MemberPanel(TMiravaDB& db) : m_db(db) {}

QVector<MemberPanel::Member> MemberPanel::members(MemberKinds::Tab tab, const QString& search) {
    QVariantList params;
    const QString kind = MemberKinds::condition(tab);
    // The constant 0 fills the waiting column so that both member queries share one reader. The
    // tab's condition is bracketed so that an OR inside it cannot escape the AND of the search.
    const QString sql = "SELECT UYEID, ADI, SOYADI, KARTNO, TCKIMLIKNO, ODANO, CEP, 0 FROM UYEKART WHERE " +
                        (kind.trimmed().isEmpty() ? QStringLiteral("1 = 1") : "(" + kind + ")") +
                        memberPanelSearch(m_db.dialect(), search, params) + " ORDER BY ADI, SOYADI, UYEID";
    return memberPanelMembers(memberPanelRows(m_db, sql, params));
}

QVector<MemberPanel::Member> MemberPanel::waitingList(const QString& search) {
    QVariantList params;
    // The inner join keeps only members with at least one counted row. A row counts unless DURUM
    // is 2 or 9 (null read as 0), provided it either has no ADSTARIH or has DURUM below 4 and
    // OPTIONS other than 2.
    const QString sql =
        "SELECT UYEID, ADI, SOYADI, KARTNO, TCKIMLIKNO, ODANO, CEP, W.BEKLEYEN FROM UYEKART JOIN (SELECT "
        "A.UYEID AS WUYEID, COUNT(*) AS BEKLEYEN FROM AJANDA A WHERE COALESCE(A.DURUM, 0) NOT IN (2, 9) AND "
        "((COALESCE(A.DURUM, 0) < 4 AND COALESCE(A.OPTIONS, 0) <> 2) OR A.ADSTARIH IS NULL) GROUP BY "
        "A.UYEID) W "
        "ON W.WUYEID = UYEID WHERE 1 = 1" +
        memberPanelSearch(m_db.dialect(), search, params) + " ORDER BY ADI, SOYADI, UYEID";
    return memberPanelMembers(memberPanelRows(m_db, sql, params));
}

void MemberPanel::removeMember(TFSDM& dm, int memberId) {
    // The member card's own delete right: the panel is another door to the same card.
    if (!ScreenRights::read(dm, QStringLiteral("Üye Kartları")).YetkiSil)
        throw MiravaError(removeRightText());
    TMiravaDB& db = dm.DB();
    int removed = 0;
    QSqlError error;
    // All five NOT EXISTS checks and the delete run in one statement, so no related row can appear
    // between a check and the removal.
    if (!db.run(
            QStringLiteral(
                "DELETE FROM UYEKART WHERE UYEID = ? AND NOT EXISTS (SELECT 1 FROM AJANDA WHERE UYEID = ?) "
                "AND NOT EXISTS (SELECT 1 FROM UYEISLEM WHERE UYEID = ?) AND NOT EXISTS (SELECT 1 FROM "
                "KRUYEISLEM WHERE UYEID = ?) AND NOT EXISTS (SELECT 1 FROM UYEGELIS WHERE UYEID = ?) AND "
                "NOT EXISTS (SELECT 1 FROM KRUYEUYELIK WHERE UYEID = ?)"),
            {memberId, memberId, memberId, memberId, memberId, memberId}, nullptr, &removed, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    // When nothing was deleted, the re-read tells the cases apart. If the card still exists it is
    // in use; if it is already gone, the call returns quietly.
    if (removed == 0 &&
        !memberPanelRows(db, QStringLiteral("SELECT UYEID FROM UYEKART WHERE UYEID = ?"), {memberId})
             .isEmpty())
        throw MiravaError(inUseText());
}

const QStringList& MemberPanel::levelCaptions() {
    static const QStringList captions{QStringLiteral("Bekleyen"), QStringLiteral("Rezerve"),
                                      QStringLiteral("Arşiv")};
    return captions;
}

double MemberPanel::discountAmount(double percent, double amount) {
    // For example, 15 percent of 200 gives 30. A percent of 0 or below gives 0, whatever the
    // amount.
    return percent > 0 ? percent / 100 * amount : 0;
}

QVector<MemberPanel::Process> MemberPanel::processes(int memberId, Level level) {
    const QString start = "A." + m_db.dialect().quoteIdentifier("START");
    // Pending rows have no start yet and Reserved rows have one. Archive adds no condition and so
    // lists every live row.
    const QString levelCondition = level == Pending    ? " AND " + start + " IS NULL"
                                   : level == Reserved ? " AND " + start + " IS NOT NULL"
                                                       : QString();
    // Rows with DURUM 9 or above are left out, with a null DURUM counted as 0. The LEFT JOINs keep
    // rows whose service, staff, room or equipment is missing, leaving those names empty.
    const QueryResult rows = memberPanelRows(
        m_db,
        "SELECT A.ID, H.HIZMETADI, A.DOVIZKODU, A.DOVIZTUTAR, A.INDORAN, A.EVRAKNO, A.ADSTARIH, "
        "A.ISLEMTARIH, "
        "A.ISLEMSAAT, G.GOREVLIADI, M.MEKANADI, T.ALETADI, " +
            start +
            ", A.FINISH, A.UCRET, A.DURUM, A.HIZMETID, H.SURE FROM AJANDA A LEFT JOIN KRHIZMET H ON "
            "H.HIZMETID = A.HIZMETID "
            "LEFT JOIN KRGOREVLI G ON G.GOREVLIID = A.GOREVLIID LEFT JOIN KRMEKAN M ON M.MEKANID = A.MEKANID "
            "LEFT JOIN KRALET T ON T.ALETID = A.ALETID WHERE A.UYEID = ? AND COALESCE(A.DURUM, 0) < 9" +
            levelCondition + " ORDER BY A.ID",
        {memberId});
    QVector<Process> processes;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Process p;
        p.id = rows.value(r, 0).toInt();
        p.serviceName = rows.value(r, 1).toString();
        p.currency = rows.value(r, 2).toString();
        p.amount = rows.value(r, 3).toDouble();
        p.discountPercent = rows.value(r, 4).toDouble();
        p.discountAmount = discountAmount(p.discountPercent, p.amount);
        p.billNumber = rows.value(r, 5).toString();
        p.billDate = QueryResult::toDateTime(rows.value(r, 6));
        p.saleDate = QueryResult::toDateTime(rows.value(r, 7));
        p.saleTime = QueryResult::toDateTime(rows.value(r, 8));
        p.staffName = rows.value(r, 9).toString();
        p.roomName = rows.value(r, 10).toString();
        p.equipmentName = rows.value(r, 11).toString();
        p.start = QueryResult::toDateTime(rows.value(r, 12));
        p.finish = QueryResult::toDateTime(rows.value(r, 13));
        p.localAmount = rows.value(r, 14).toDouble();
        p.durum = rows.value(r, 15).toInt();
        p.serviceId = rows.value(r, 16).toInt();
        // The service's SURE is passed through AgendaMoves::agendaMinutes, not the row's own start
        // and finish.
        p.minutes = AgendaMoves::agendaMinutes(rows.value(r, 17).toInt());
        processes.append(p);
    }
    return processes;
}

QStringList MemberPanel::productCategories() {
    // The two fixed entries always lead the list, whatever groups exist.
    QStringList categories{kAllProducts, kFavouriteProducts};
    const QueryResult rows = memberPanelRows(
        m_db,
        QStringLiteral(
            "SELECT DISTINCT HGRUBU FROM VWHIZMET WHERE HGRUBU IS NOT NULL AND HGRUBU <> '' ORDER BY HGRUBU"),
        {});
    for (int r = 0; r < rows.rowCount(); ++r)
        categories.append(rows.value(r, 0).toString());
    return categories;
}

QVector<MemberPanel::Product> MemberPanel::products(const QString& category, const QString& search) {
    const SqlDialect& d = m_db.dialect();
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    // "Favori" filters by the flag, while an empty category or "Hepsi" adds no condition.
    if (category == kFavouriteProducts) {
        where += QStringLiteral(" AND FAVORI = 1");
    } else if (category != kAllProducts && !category.isEmpty()) {
        where += QStringLiteral(" AND HGRUBU = ?");
        params.append(category);
    }
    const QString key = MemberSearch::key(search);
    if (!key.isEmpty()) {
        // Both columns are uppercased through the dialect and compared with the same escaped
        // pattern, so two copies are bound.
        const QString like = " LIKE ?" + MemberSearch::likeEscape();
        where += " AND (" + d.asciiUpper(QStringLiteral("HIZMETADI")) + like + " OR " +
                 d.asciiUpper(QStringLiteral("HGRUBU")) + like + ")";
        params << MemberSearch::pattern(key) << MemberSearch::pattern(key);
    }
    const QueryResult rows = memberPanelRows(
        m_db,
        "SELECT HIZMETID, HIZMETADI, HGRUBU, FIYAT, DOVIZ, TL_FIYAT, SURE, FAVORI, HIZMET_ADAMI, "
        "HIZMET_MEKANI, HIZMET_ALET, PAKET_HIZMET FROM VWHIZMET" +
            where + " ORDER BY HIZMETADI, HIZMETID",
        params);
    QVector<Product> products;
    for (int r = 0; r < rows.rowCount(); ++r)
        products.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                         rows.value(r, 3).toDouble(), rows.value(r, 4).toString(),
                         rows.value(r, 5).toDouble(), rows.value(r, 6).toInt(), rows.value(r, 7).toInt() == 1,
                         rows.value(r, 8).toString(), rows.value(r, 9).toString(),
                         rows.value(r, 10).toString(), rows.value(r, 11).toString()});
    return products;
}

} // namespace mirava
