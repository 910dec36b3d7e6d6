/*
 * Provides the database functions and views through which the spa screens read services and
 * resources. On SQLite, registerFunctions adds C callbacks that run their lookups on the calling
 * connection. install creates the server-engine function definitions, then VWHIZMET, which calls
 * those functions, and one closure view and one link view per resource table. The tables below
 * describe each object once, so both engines build the same result: the names of active linked
 * resources, sorted by name and joined by ", ", or empty when there are none.
 */
#include "spa/SpaResourceObjects.h"

#include "data/DataEnvironment.h"
#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"
#include "data/SqliteFunctions.h"
#include "spa/PackageContent.h"
#include "spa/SpaSettings.h"

#include <QStringList>
#include <sqlite3.h>

namespace mirava {

namespace {

// Names of the active resources linked to a service, by name.
QString linkedNamesSql(const char* linkTable, const char* table, const char* idColumn, const char* nameColumn,
                       const QString& serviceArgument) {
    // Example for rooms: SELECT R.MEKANADI FROM KRMEKANHIZMET L JOIN KRMEKAN R ON R.MEKANID =
    // L.MEKANID WHERE L.HIZMETID = ?1 and so on. A NULL AKTIF counts as active, and equal names
    // are ordered by id.
    return QStringLiteral("SELECT R.%4 FROM %1 L JOIN %2 R ON R.%3 = L.%3 WHERE L.HIZMETID = %5 AND "
                          "COALESCE(R.AKTIF, 1) <> 0 ORDER BY R.%4, R.%3")
        .arg(QString::fromLatin1(linkTable), QString::fromLatin1(table), QString::fromLatin1(idColumn),
             QString::fromLatin1(nameColumn), serviceArgument);
}

struct LinkedNames {
    const char* function;
    const char* linkTable;
    const char* table;
    const char* idColumn;
    const char* nameColumn;
};

// Each entry's position is the template index spaLinkedNames<Index> uses in registerFunctions.
// Reordering this list changes which callback answers which function name.
const LinkedNames kLinkedNames[] = {
    {"FN_HIZMETGOREVLI", "KRHIZMETGOREVLI", "KRGOREVLI", "GOREVLIID", "GOREVLIADI"},
    {"FN_HIZMETMEKAN", "KRMEKANHIZMET", "KRMEKAN", "MEKANID", "MEKANADI"},
    {"FN_HIZMETALET", "KRHIZMETALET", "KRALET", "ALETID", "ALETADI"},
};

// The texts of column 0 of a statement with one integer argument, on the calling connection so the
// function sees its uncommitted rows. False after the error was handed to SQLite.
bool spaColumnTexts(sqlite3_context* context, const QByteArray& sql, sqlite3_int64 argument,
                    QStringList& texts) {
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    // Finalizing after a failed prepare is harmless, because sqlite3_finalize accepts a null
    // statement.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_int64(statement, 1, argument);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        // NULL cells are skipped. Found texts are appended rather than replacing earlier ones;
        // spaPackageNames relies on this to gather one name per id.
        if (sqlite3_column_type(statement, 0) != SQLITE_NULL)
            texts.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    }
    sqlite3_finalize(statement);
    // The loop stops at the first result that is not a row. Anything other than SQLITE_DONE is an
    // error and is reported through the context.
    if (step != SQLITE_DONE) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return false;
    }
    return true;
}

void spaResultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because utf8 is freed when the
    // function returns.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

template <int Index> void spaLinkedNames(sqlite3_context* context, int, sqlite3_value** argv) {
    const LinkedNames& names = kLinkedNames[Index];
    QStringList texts;
    // A NULL service id skips the query and yields an empty text rather than NULL. On a lookup
    // error the function returns at once, since the error result is already set.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL &&
        !spaColumnTexts(
            context,
            linkedNamesSql(names.linkTable, names.table, names.idColumn, names.nameColumn, "?1").toUtf8(),
            sqlite3_value_int64(argv[0]), texts))
        return;
    spaResultText(context, texts.join(QStringLiteral(", ")));
}

void spaPackageNames(sqlite3_context* context, int, sqlite3_value** argv) {
    QStringList content;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL &&
        !spaColumnTexts(context, "SELECT PAKETICERIK FROM KRHIZMET WHERE HIZMETID = ?1",
                        sqlite3_value_int64(argv[0]), content))
        return;
    QStringList names;
    // content.value(0) is empty when the service has no row. Names follow the order of the ids in
    // PAKETICERIK, not the alphabet, and an id with no service adds nothing.
    for (int id : PackageContent::ids(content.value(0))) {
        if (!spaColumnTexts(context, "SELECT HIZMETADI FROM KRHIZMET WHERE HIZMETID = ?1", id, names))
            return;
    }
    spaResultText(context, names.join(QStringLiteral(", ")));
}

QString pgLinkedNames(const LinkedNames& names) {
    // COALESCE turns an empty aggregate into ''. This matches the SQLite callback for a service
    // with no links.
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1(P_HIZMETID INTEGER) RETURNS VARCHAR LANGUAGE SQL "
                          "STABLE AS $$ SELECT COALESCE(string_agg(R.%5, ', ' ORDER BY R.%5, R.%4), '') "
                          "FROM %2 L JOIN %3 R ON R.%4 = L.%4 WHERE L.HIZMETID = P_HIZMETID AND "
                          "COALESCE(R.AKTIF, 1) <> 0 $$")
        .arg(QString::fromLatin1(names.function), QString::fromLatin1(names.linkTable),
             QString::fromLatin1(names.table), QString::fromLatin1(names.idColumn),
             QString::fromLatin1(names.nameColumn));
}

// Example: Split('3,,5', ',') returns (1, '3') and (2, '5'). Empty pieces are dropped before
// numbering, so the ids stay consecutive.
const char* const kSplitFunction =
    "CREATE OR REPLACE FUNCTION Split(P_TEXT TEXT, P_DELIMITER CHAR(1)) "
    "RETURNS TABLE (id INTEGER, items VARCHAR(100)) LANGUAGE SQL IMMUTABLE AS $$ "
    "SELECT CAST(ROW_NUMBER() OVER (ORDER BY T.N) AS INTEGER), CAST(T.PIECE AS VARCHAR(100)) "
    "FROM unnest(string_to_array(P_TEXT, P_DELIMITER)) WITH ORDINALITY AS T(PIECE, N) WHERE T.PIECE <> '' $$";

// Pieces that are not whole numbers never reach the cast.
const char* const kPackageNamesFunction =
    "CREATE OR REPLACE FUNCTION FN_PAKETHIZMET(P_HIZMETID INTEGER) RETURNS VARCHAR LANGUAGE SQL STABLE AS $$ "
    "SELECT COALESCE(string_agg(H.HIZMETADI, ', ' ORDER BY S.id), '') FROM KRHIZMET P "
    "CROSS JOIN LATERAL Split(TRIM(P.PAKETICERIK), ',') S JOIN KRHIZMET H ON H.HIZMETID = "
    "CASE WHEN TRIM(S.items) ~ '^[0-9]{1,9}$' THEN CAST(TRIM(S.items) AS INTEGER) END "
    "WHERE P.HIZMETID = P_HIZMETID $$";

void installServiceView(DbObjectInstaller& installer) {
    const SqlDialect& d = installer.dialect();
    SpaSettings settings;
    // The rate type setting decides rateNumber, whose value is written literally into every
    // conversion below.
    settings.rateType = installer.environment().readParam("SPA", "Dovizli Fiyatta Kur Tipi", "KUR3");
    const QString number = QString::number(settings.rateNumber());
    const QString today = d.today();
    // local converts the price from its own currency H.DOVIZ at today's rate. in() divides that by
    // the target currency's rate, and NULLIF makes a zero rate give NULL instead of a division
    // error.
    const QString local = "H.FIYAT * FNGET_KUR(" + today + ", H.DOVIZ, " + number + ")";
    auto in = [&](const char* currency) {
        return "(" + local + ") / NULLIF(FNGET_KUR(" + today + ", '" + QString::fromLatin1(currency) + "', " +
               number + "), 0)";
    };
    // The rate number is part of the version, so a changed setting recreates the view at the next start.
    installer.createView(
        "1." + number, "VWHIZMET",
        "SELECT H.HIZMETID, H.HIZMETADI, H.ASAAT, H.KSAAT, H.TGUNU, H.FIYAT, H.SURE, H.AKTIF, H.HGRUBU, "
        "H.DOVIZ, H.MALIYET, H.PRIMORAN, H.GGKODU, H.HKODU, H.PRIMMIKTAR, H.FAVORI, H.PAKETMI, "
        "H.PAKETICERIK, H.ADET, FN_HIZMETGOREVLI(H.HIZMETID) AS HIZMET_ADAMI, FN_HIZMETMEKAN(H.HIZMETID) "
        "AS HIZMET_MEKANI, FN_HIZMETALET(H.HIZMETID) AS HIZMET_ALET, CASE WHEN H.PAKETMI = 1 THEN "
        "FN_PAKETHIZMET(H.HIZMETID) ELSE '' END AS PAKET_HIZMET, " +
            local + " AS TL_FIYAT, " + in("USD") + " AS USD_FIYAT, " + in("EURO") +
            " AS EURO_FIYAT, H.POSSTOKID FROM KRHIZMET H WHERE H.AKTIF = 1");
}

struct ClosureView {
    const char* view;
    const char* table;
    const char* resourceTable;
    const char* idColumn;
    const char* nameColumn;
    const char* nameAs;
    bool closedDay;
};

const ClosureView kClosureViews[] = {
    {"VWHIZMETOFF", "KRHIZMETOFF", "KRHIZMET", "HIZMETID", "HIZMETADI", "HIZMET", true},
    {"VWGOREVLIOFF", "KRGRVLOFF", "KRGOREVLI", "GOREVLIID", "GOREVLIADI", "GOREVLI", true},
    {"VWMEKANOFF", "KRMEKANOFF", "KRMEKAN", "MEKANID", "MEKANADI", "MEKAN", true},
    {"VWALETOFF", "KRALETOFF", "KRALET", "ALETID", "ALETADI", "ALET", false},
};

struct LinkView {
    const char* view;
    const char* table;
    const char* first; // X of KR + X, X + ID, X + ADI
    const char* second;
};

const LinkView kLinkViews[] = {
    {"VWHIZMETGOREVLI", "KRHIZMETGOREVLI", "HIZMET", "GOREVLI"},
    {"VWHIZMETALET", "KRHIZMETALET", "HIZMET", "ALET"},
    {"VWMEKANHIZMET", "KRMEKANHIZMET", "MEKAN", "HIZMET"},
    {"VWMEKANGOREVLI", "KRMEKANGOREVLI", "MEKAN", "GOREVLI"},
    {"VWMEKANALET", "KRMEKANALET", "MEKAN", "ALET"},
    {"VWALETGOREVLI", "KRALETGOREVLI", "ALET", "GOREVLI"},
};

} // namespace

void SpaResourceObjects::registerFunctions() {
    SqliteFunctions::add({"FN_HIZMETGOREVLI", 1, false, spaLinkedNames<0>});
    SqliteFunctions::add({"FN_HIZMETMEKAN", 1, false, spaLinkedNames<1>});
    SqliteFunctions::add({"FN_HIZMETALET", 1, false, spaLinkedNames<2>});
    SqliteFunctions::add({"FN_PAKETHIZMET", 1, false, spaPackageNames});
}

void SpaResourceObjects::install(DbObjectInstaller& installer) {
    // The embedded engine has no table functions; there the package's pieces are cut by the program.
    if (installer.dialect().engine() == DbEngine::PostgreSQL)
        installer.createFunction("1", "Split", QString::fromLatin1(kSplitFunction), QString());
    for (const LinkedNames& names : kLinkedNames)
        installer.createFunction("1", QString::fromLatin1(names.function), pgLinkedNames(names),
                                 QString::fromLatin1(names.function));
    // The pattern admits at most nine digits, so every cast value fits an INTEGER. A piece it
    // rejects yields NULL, joins no service and is left out of the names.
    installer.createFunction("1", "FN_PAKETHIZMET", QString::fromLatin1(kPackageNamesFunction),
                             "FN_PAKETHIZMET");
    // VWHIZMET calls the FN_ functions, so it is installed after them.
    installServiceView(installer);
    for (const ClosureView& v : kClosureViews) {
        // Example for services: SELECT O.*, R.HIZMETADI AS HIZMET, D.GUN AS TGUN FROM KRHIZMETOFF
        // O LEFT JOIN KRHIZMET R ON R.HIZMETID = O.HIZMETID LEFT JOIN KRGUN D ON D.GUNID =
        // R.TGUNU. VWALETOFF has no day column. The left joins keep closure rows whose resource is
        // gone.
        installer.createView(
            "1", QString::fromLatin1(v.view),
            QStringLiteral("SELECT O.*, R.%1 AS %2%3 FROM %4 O LEFT JOIN %5 R ON R.%6 = O.%6%7")
                .arg(QString::fromLatin1(v.nameColumn), QString::fromLatin1(v.nameAs),
                     v.closedDay ? QStringLiteral(", D.GUN AS TGUN") : QString(),
                     QString::fromLatin1(v.table), QString::fromLatin1(v.resourceTable),
                     QString::fromLatin1(v.idColumn),
                     v.closedDay ? QStringLiteral(" LEFT JOIN KRGUN D ON D.GUNID = R.TGUNU") : QString()));
    }
    for (const LinkView& v : kLinkViews) {
        const QString a = QString::fromLatin1(v.first);
        const QString b = QString::fromLatin1(v.second);
        // Example: VWMEKANHIZMET selects L.* with A.MEKANADI AS MEKAN and B.HIZMETADI AS HIZMET.
        // Both come from LEFT JOINs, so links to missing rows still show.
        installer.createView(
            "1", QString::fromLatin1(v.view),
            QStringLiteral("SELECT L.*, A.%1ADI AS %1, B.%2ADI AS %2 FROM %3 L "
                           "LEFT JOIN KR%1 A ON A.%1ID = L.%1ID LEFT JOIN KR%2 B ON B.%2ID = L.%2ID")
                .arg(a, b, QString::fromLatin1(v.table)));
    }
}

} // namespace mirava
