/*
 * Adds scalar functions to SQLite connections from one process-wide list, guarded by a mutex. The
 * list starts with an ASCII upper-casing function and a lookup in the CONFIG table. add appends
 * further entries and ignores a name already present, compared without case. registerAll installs
 * every entry on the handle it is given, and contains answers whether a name is in the list.
 */
#include "data/SqliteFunctions.h"

#include "data/SqliteDialect.h"
#include "foundation/AsciiUpperKey.h"

#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace mirava {

namespace {

// NULL in gives NULL out; any other value is read as UTF-8 text and folded with AsciiUpperKey.
void asciiUpper(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = AsciiUpperKey(QString::fromUtf8(text)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because folded is destroyed when the callback
    // returns.
    sqlite3_result_text(context, folded.constData(), folded.size(), SQLITE_TRANSIENT);
}

// FN_READEXEINI(program, section, key): a working parameter read inside SQL, on the connection that
// runs the statement so it sees that connection's uncommitted changes too.
void readExeIni(sqlite3_context* context, int, sqlite3_value** argv) {
    // The statement is prepared on the calling statement's own handle rather than on a separate
    // connection.
    sqlite3_stmt* statement = nullptr;
    const int prepared =
        sqlite3_prepare_v2(sqlite3_context_db_handle(context),
                           "SELECT VALUESTR FROM CONFIG WHERE PROGNAME = ?1 AND SECTIONSTR = ?2 AND "
                           "KEYNAME = ?3 ORDER BY CONFIGID LIMIT 1",
                           -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(sqlite3_context_db_handle(context)), -1);
        sqlite3_finalize(statement);
        return;
    }
    // The three SQL arguments bind unchanged as program, section and key, in that order.
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    switch (sqlite3_step(statement)) {
    // Only the row with the lowest CONFIGID is used. A stored NULL comes back as an empty string,
    // while a missing row comes back as NULL, so callers can tell the two apart.
    case SQLITE_ROW:
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL)
            sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        else
            sqlite3_result_value(context, sqlite3_column_value(statement, 0));
        break;
    case SQLITE_DONE:
        sqlite3_result_null(context);
        break;
    default:
        sqlite3_result_error(context, sqlite3_errmsg(sqlite3_context_db_handle(context)), -1);
        break;
    }
    // The statement is finalized on every path except a failed prepare, which finalizes and
    // returns above.
    sqlite3_finalize(statement);
}

std::mutex g_sqliteFunctionsLock;

// A function-local static, so the list exists before its first use. Callers hold
// g_sqliteFunctionsLock while they use it.
std::vector<SqliteFunctions::Function>& sqliteFunctionList() {
    // The lookup is marked non-deterministic because its result depends on table contents.
    static std::vector<SqliteFunctions::Function> list{
        SqliteFunctions::Function{SqliteDialect::kAsciiUpperFunction, 1, true, asciiUpper},
        SqliteFunctions::Function{"FN_READEXEINI", 3, false, readExeIni},
    };
    return list;
}

} // namespace

// Only the name pointer is stored, so the name must stay valid for as long as connections may be
// opened. A second entry with the same name in any case is dropped, and the earlier one stays.
void SqliteFunctions::add(const Function& function) {
    const std::lock_guard<std::mutex> guard(g_sqliteFunctionsLock);
    std::vector<Function>& list = sqliteFunctionList();
    for (const Function& f : list) {
        if (QLatin1String(f.name).compare(QLatin1String(function.name), Qt::CaseInsensitive) == 0)
            return;
    }
    list.push_back(function);
}

// Every entry is installed with UTF-8 text and with no user data or destructor; the deterministic
// flag is passed through as given.
void SqliteFunctions::registerAll(sqlite3* handle) {
    const std::lock_guard<std::mutex> guard(g_sqliteFunctionsLock);
    for (const Function& f : sqliteFunctionList())
        sqlite3_create_function_v2(handle, f.name, f.argumentCount,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr,
                                   f.callback, nullptr, nullptr, nullptr);
}

// Searches the same list under the same lock, so an entry being added is either seen whole or not
// at all.
bool SqliteFunctions::contains(const QString& name) {
    const std::lock_guard<std::mutex> guard(g_sqliteFunctionsLock);
    for (const Function& f : sqliteFunctionList()) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace mirava
