/*
 * Defines the rate function FNGET_KUR twice: as SQL text installed on the server, and as a C++
 * function registered with SQLite. Each gives 1 for a null or blank currency or the configured
 * local currency. Otherwise it gives the rate column chosen by the rate number (1 to 4) from the
 * newest DOVIZISL row of that code dated at or before the date, the highest ID breaking ties, at
 * four decimals; null when no such row exists. The C++ form reads the local currency and the rate
 * through rateFunctionValue on the connection that called it.
 */
#include "currency/CurrencyDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqliteFunctions.h"
#include "foundation/RoundedDecimal.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace mirava {

namespace {

// The local currency needs no rate; a blank or missing code means the local currency as well.
const QString kRateFunction = QStringLiteral(
    "CREATE OR REPLACE FUNCTION FNGET_KUR(P_TARIH TIMESTAMP, P_DOVIZ VARCHAR, P_KURNO INTEGER) "
    "RETURNS NUMERIC(18, 4) LANGUAGE SQL STABLE AS $$ "
    "SELECT CAST(CASE WHEN P_DOVIZ IS NULL OR LTRIM(P_DOVIZ) = '' OR P_DOVIZ = COALESCE((SELECT VALUESTR "
    "FROM CONFIG WHERE SECTIONSTR = 'SPA' AND KEYNAME = 'Yerel Para Birimi' ORDER BY CONFIGID LIMIT 1), "
    "'TL') THEN 1 "
    "ELSE (SELECT CASE P_KURNO WHEN 1 THEN KUR1 WHEN 2 THEN KUR2 WHEN 3 THEN KUR3 WHEN 4 THEN KUR4 END "
    "FROM DOVIZISL WHERE KODU = P_DOVIZ AND TARIH <= P_TARIH ORDER BY TARIH DESC, ID DESC LIMIT 1) END "
    "AS NUMERIC(18, 4)) $$");

// Without a CONFIG row this yields no row, and fnGetKur then takes "TL"; a row with a null
// VALUESTR gives "TL" here.
const char* const kLocalCurrencySql =
    "SELECT COALESCE(VALUESTR, 'TL') FROM CONFIG WHERE SECTIONSTR = 'SPA' AND KEYNAME = 'Yerel Para "
    "Birimi' ORDER BY CONFIGID LIMIT 1";

// One statement per rate number: the column name is never built from an argument.
const char* const kRateSql[] = {
    "SELECT KUR1 FROM DOVIZISL WHERE KODU = ?1 AND TARIH <= ?2 ORDER BY TARIH DESC, ID DESC LIMIT 1",
    "SELECT KUR2 FROM DOVIZISL WHERE KODU = ?1 AND TARIH <= ?2 ORDER BY TARIH DESC, ID DESC LIMIT 1",
    "SELECT KUR3 FROM DOVIZISL WHERE KODU = ?1 AND TARIH <= ?2 ORDER BY TARIH DESC, ID DESC LIMIT 1",
    "SELECT KUR4 FROM DOVIZISL WHERE KODU = ?1 AND TARIH <= ?2 ORDER BY TARIH DESC, ID DESC LIMIT 1",
};

// Runs a one-value statement on the calling connection, so the function sees that connection's
// uncommitted rows too. False when the statement failed; `value` stays null without a row.
bool rateFunctionValue(sqlite3* db, const char* sql, const QByteArray& code, const QByteArray& date,
                       sqlite3_value** value, sqlite3_context* context) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        // Finalizing a statement that failed to prepare is harmless, as sqlite3_finalize accepts a
        // null statement.
        sqlite3_finalize(statement);
        return false;
    }
    // The local-currency statement has no parameters, so a null code means nothing is bound.
    if (!code.isNull()) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the caller's arrays may be
        // temporaries.
        sqlite3_bind_text(statement, 1, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, date.constData(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
    }
    const int step = sqlite3_step(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        sqlite3_finalize(statement);
        return false;
    }
    *value = step == SQLITE_ROW ? sqlite3_value_dup(sqlite3_column_value(statement, 0)) : nullptr;
    sqlite3_finalize(statement);
    return true;
}

QString rateFunctionText(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
}

// Dates are stored as "yyyy-MM-dd HH:mm:ss"; an argument given as a bare day or with a "T" compares
// the same way after this.
QByteArray rateFunctionDate(sqlite3_value* value) {
    // For example "yyyy-MM-ddTHH:mm:ss.zzz" becomes "yyyy-MM-dd HH:mm:ss", and a bare "yyyy-MM-dd"
    // gets midnight appended.
    QByteArray date = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value))).trimmed();
    date.replace('T', ' ');
    if (date.size() == 10)
        date.append(" 00:00:00");
    return date.left(19);
}

// The server rounds the result to four decimals from the value's fifteen significant digits.
double rateFunctionRounded(double rate) {
    const RoundedDecimal digits = RoundedDecimal::of(rate, 4);
    // The rounded digits are joined back into a number; an empty integer part becomes "0", and the
    // sign is taken from the original rate.
    const QString integerDigits = digits.integerDigits.isEmpty() ? QStringLiteral("0") : digits.integerDigits;
    const double magnitude = (integerDigits + u'.' + digits.fractionDigits).toDouble();
    return rate < 0 ? -magnitude : magnitude;
}

void fnGetKur(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3* db = sqlite3_context_db_handle(context);
    // A null currency gives 1 before the local currency is read, as P_DOVIZ IS NULL does in the
    // SQL form.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_double(context, 1.0);
        return;
    }
    const QString code = rateFunctionText(argv[1]);
    sqlite3_value* local = nullptr;
    // On failure the error is already set on the context.
    if (!rateFunctionValue(db, kLocalCurrencySql, {}, {}, &local, context))
        return;
    const QString localCode = local ? rateFunctionText(local) : QStringLiteral("TL");
    sqlite3_value_free(local);
    int firstNonBlank = 0;
    // Only leading spaces are skipped, as LTRIM does by default, so a code of spaces alone counts
    // as blank.
    while (firstNonBlank < code.size() && code[firstNonBlank] == u' ')
        ++firstNonBlank;
    if (firstNonBlank == code.size() || code == localCode) {
        sqlite3_result_double(context, 1.0);
        return;
    }
    const int number = sqlite3_value_int(argv[2]);
    // A null date or rate number, or a number outside 1 to 4, gives null, as there is no column
    // for it.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL ||
        number < 1 || number > 4) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_value* rate = nullptr;
    // The statement is picked by number, so number 3 reads KUR3.
    if (!rateFunctionValue(db, kRateSql[number - 1], code.toUtf8(), rateFunctionDate(argv[0]), &rate,
                           context))
        return;
    // No row and a null rate column both give null.
    if (rate == nullptr || sqlite3_value_type(rate) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, rateFunctionRounded(sqlite3_value_double(rate)));
    // The copy made by rateFunctionValue is freed on every path past the lookup; freeing a null
    // value does nothing.
    sqlite3_value_free(rate);
}

} // namespace

void CurrencyDbObjects::registerFunctions() {
    SqliteFunctions::add({"FNGET_KUR", 3, false, fnGetKur});
}

void CurrencyDbObjects::install(DbObjectInstaller& installer) {
    installer.createFunction("2", "FNGET_KUR", kRateFunction, "FNGET_KUR");
}

} // namespace mirava
