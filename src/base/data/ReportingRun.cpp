/*
 * Runs the statement with its parameters into `rows`. On failure it stores TMiravaDB::errorText in
 * `error` and returns false.
 */
#include "data/ReportingRun.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

#include <QSqlError>

namespace mirava {

bool reportingRun(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult& rows,
                  QString& error) {
    QSqlError failure;
    if (!db.run(sql, params, &rows, nullptr, &failure)) {
        error = TMiravaDB::errorText(failure);
        return false;
    }
    error.clear();
    return true;
}

} // namespace mirava
