/*
 * Builds the SQL of the agenda views for the installer's dialect and passes each to createView. A
 * shared column list, the component columns followed by the booking columns, is produced per alias
 * and quoted for the engine. That keeps both arms of a union and the list view in the same leading
 * column order; only date handling and identifier quoting differ by engine.
 */
#include "spa/AgendaDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"

#include <QStringList>

namespace mirava {

namespace {

// The order of these two arrays is the order of the views' leading columns. Both arms of the UNION
// ALL rely on it matching.
const char* const kComponentColumns[] = {
    "ID",      "PARENTID", "TYPE",     "START",    "FINISH",  "OPTIONS", "CAPTION",    "RECINDEX",
    "RECINFO", "RESID",    "REMINDER", "LOCATION", "MESSAGE", "STATE",   "LABELCOLOR", "USERCODE"};

const char* const kBookingColumns[] = {
    "MEKANID",   "GOREVLIID",  "HIZMETID",      "ALETID",      "UYEID",      "IRTTEL",
    "ADSOYAD",   "ADSOYAD2",   "ADSOYAD3",      "ADSOYAD4",    "UCRET",      "DURUM",
    "ODEME",     "SATANID",    "EVRAKNO",       "KNO",         "ODEMES",     "FOLYOCOUNTER",
    "PRIM",      "FATNO",      "FATADRES",      "FATACIKLAMA", "ODENMEZ",    "OPS",
    "DOVIZKODU", "DOVIZTUTAR", "IPTALACIKLAMA", "BONUSID",     "ISLEMTARIH", "ISLEMSAAT"};

// The listed columns of AJANDA as `alias`.COLUMN; `replace` swaps one column for another expression.
QStringList agendaColumns(const SqlDialect& d, const QString& alias, const QString& replaced = {},
                          const QString& by = {}) {
    QStringList columns;
    // Each name is quoted by the dialect. The replaced column becomes "expr AS name", so it keeps
    // its name and position, as when GOREVLIID is replaced by A.GOREVLIID2. With no replacement
    // given, no listed name matches.
    auto add = [&](const char* name) {
        const QString column = QString::fromLatin1(name);
        const QString quoted = d.quoteIdentifier(column);
        columns.append(column == replaced ? by + " AS " + quoted : alias + "." + quoted);
    };
    for (const char* name : kComponentColumns)
        add(name);
    for (const char* name : kBookingColumns)
        add(name);
    return columns;
}

// "hh:mm" of a date-time: the embedded engine keeps date-times as ISO text.
QString agendaClockText(const SqlDialect& d, const QString& expr) {
    // In ISO date-time text, characters 12 to 16 hold the hh:mm clock.
    return d.engine() == DbEngine::PostgreSQL ? "to_char(" + expr + ", 'HH24:MI')"
                                              : "substr(" + expr + ", 12, 5)";
}

} // namespace

void AgendaDbObjects::install(DbObjectInstaller& installer) {
    const SqlDialect& d = installer.dialect();
    // A booking of two staff members counts once for each of them.
    const QString both = "SELECT " + agendaColumns(d, "A").join(", ") +
                         ", A.INDTUTAR FROM AJANDA A UNION ALL SELECT " +
                         agendaColumns(d, "A", "GOREVLIID", "A.GOREVLIID2").join(", ") +
                         ", A.INDTUTAR FROM AJANDA A WHERE A.GOREVLIID2 IS NOT NULL AND A.GOREVLIID2 <> 0";
    // VWAJANDA and QAJANDA are created from the same text.
    installer.createView("1", "VWAJANDA", both);
    installer.createView("1", "QAJANDA", both);

    const QString start = "A." + d.quoteIdentifier("START");
    QStringList own = agendaColumns(d, "A");
    // These extra columns follow the shared list in VWAJANDA3 only and are added unquoted.
    for (const char* name : {"GOREVLIID2", "MKODU", "REZID", "MID", "INDORAN", "ADSTARIH", "ADISYONTARIHI",
                             "INDIRIMNOTU", "PAKETGRUP", "PAKETID", "RESOURCESID"})
        own.append("A." + QString::fromLatin1(name));
    // Every lookup is a LEFT JOIN, so an entry without a service, equipment, staff member or room
    // keeps its row with null names. TARIH falls back to a fixed literal date when START is null.
    // INDTUTAR is DOVIZTUTAR times INDORAN percent: 200 at 15 gives 30.
    installer.createView(
        "1", "VWAJANDA3",
        "SELECT " + own.join(", ") +
            ", H.HIZMETADI, T.ALETADI, G.GOREVLIADI, M.MEKANADI, GM.GMEKAN, COALESCE(" + d.dateOnly(start) +
            ", " + d.dateLiteral(QDate(2020, 1, 1)) + ") AS TARIH, " + agendaClockText(d, start) +
            " AS SAAT, A.DOVIZTUTAR * A.INDORAN / 100 AS INDTUTAR, H.KSAAT, H.HGRUBU, H.FIYAT, H.GGKODU "
            "FROM AJANDA A LEFT JOIN KRHIZMET H ON H.HIZMETID = A.HIZMETID LEFT JOIN KRALET T ON T.ALETID = "
            "A.ALETID LEFT JOIN KRGOREVLI G ON G.GOREVLIID = A.GOREVLIID LEFT JOIN KRMEKAN M ON M.MEKANID = "
            "A.MEKANID LEFT JOIN KRGMEKAN GM ON GM.GMEKANID = M.GMEKANID");

    // The deletion log is joined to its entry, the entry's member and the deleting user; USER is
    // quoted because it is a reserved word in SQL. Names join with nulls read as empty text. A
    // DURUM outside 0 to 4, such as 9, gives a NULL DURUM text.
    installer.createView(
        "1", "VW_SPA_SILINEN_REZ",
        "SELECT L.ID, L.AJANDAID, L.TARIHSAAT, L.USERID, L.NEDEN, L.TUR, S.ADI AS SILEN, "
        "COALESCE(U.ADI, '') || ' ' || COALESCE(U.SOYADI, '') AS ADISOYADI, " +
            d.dateOnly("L.TARIHSAAT") +
            " AS TARIH, U.KARTNO AS ODA_KARTNO, CASE A.DURUM WHEN 0 THEN 'Opsiyonlu' WHEN 1 THEN 'Kesin' "
            "WHEN 2 THEN 'İptal' WHEN 3 THEN 'Başladı' WHEN 4 THEN 'Bitti' END AS DURUM "
            "FROM AJANDA_LOG L LEFT JOIN AJANDA A ON A.ID = L.AJANDAID LEFT JOIN UYEKART U ON U.UYEID = "
            "A.UYEID LEFT JOIN " +
            d.quoteIdentifier("USER") + " S ON S.USERID = L.USERID ORDER BY L.TARIHSAAT");
}

} // namespace mirava
