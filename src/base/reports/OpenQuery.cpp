/*
 * Runs one report statement inside a TransactionScope on the given or the main connection, setting
 * the dialect's statement timeout first, and hands the rows back.
 */
#include "reports/OpenQuery.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"

namespace mirava {

bool OpenQuery(QueryResult& rows, const QString& sql, const QVariantList& params, TMiravaDB* db,
               int timeoutSeconds) {
    TFSDM* dm = TFSDM::current();
    if (!db && !dm)
        return false;
    TMiravaDB& connection = db ? *db : dm->DB();
    TransactionScope scope(connection);
    // The timeout is set only when this scope began the transaction and the dialect has a
    // statement for it; inside a transaction the caller already holds, none is set.
    const QString timeout = connection.dialect().transactionTimeoutSql(timeoutSeconds);
    if (scope.ownsTransaction() && !timeout.isEmpty())
        connection.run(timeout);
    // On failure the scope is left uncommitted, and the error is reported only when there is a
    // data module, so a caller passing its own db with no current module just gets false.
    if (!connection.run(sql, params, &rows)) {
        if (dm)
            dm->ReportError(connection.lastError());
        return false;
    }
    scope.commit();
    return true;
}

} // namespace mirava
