#include "users/MustRun.h"

#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"

#include <optional>

namespace mirava {

void mustRun(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult* rows,
             int* affected) {
    // Inside a transaction the statement is a nested unit: its failure undoes only itself, and the
    // transaction stays usable on both engines for its owner to decide.
    std::optional<TransactionScope> step;
    if (db.inTransaction())
        step.emplace(db);
    QSqlError error;
    if (db.run(sql, params, rows, affected, &error) && (!step || step->commit()))
        return;
    if (step && !error.isValid())
        error = step->error();
    step.reset();
    if (TMiravaDB::isConnectionLost(error))
        db.close();
    throw MiravaError(TMiravaDB::errorText(error));
}

} // namespace mirava
