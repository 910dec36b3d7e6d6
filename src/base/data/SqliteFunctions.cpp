#include "data/SqliteFunctions.h"

#include "data/SqliteDialect.h"
#include "foundation/AsciiUpperKey.h"

#include <array>
#include <sqlite3.h>

namespace mirava {

namespace {

void asciiUpper(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = AsciiUpperKey(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(context, folded.constData(), folded.size(), SQLITE_TRANSIENT);
}

// FN_READEXEINI(program, section, key): a working parameter read inside SQL, on the connection that
// runs the statement so it sees that connection's uncommitted changes too.
void readExeIni(sqlite3_context* context, int, sqlite3_value** argv) {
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
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    switch (sqlite3_step(statement)) {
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
    sqlite3_finalize(statement);
}

constexpr std::array kFunctions{
    SqliteFunctions::Function{SqliteDialect::kAsciiUpperFunction, 1, true, asciiUpper},
    SqliteFunctions::Function{"FN_READEXEINI", 3, false, readExeIni},
};

} // namespace

void SqliteFunctions::registerAll(sqlite3* handle) {
    for (const Function& f : kFunctions)
        sqlite3_create_function_v2(handle, f.name, f.argumentCount,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr,
                                   f.callback, nullptr, nullptr, nullptr);
}

bool SqliteFunctions::contains(const QString& name) {
    for (const Function& f : kFunctions) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace mirava
