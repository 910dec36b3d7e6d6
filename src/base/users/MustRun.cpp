#include "users/MustRun.h"

#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

namespace mirava {

void mustRun(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult* rows,
             int* affected) {
    QSqlError error;
    if (db.run(sql, params, rows, affected, &error))
        return;
    db.rollbackTrans();
    if (TMiravaDB::isConnectionLost(error))
        db.close();
    throw MiravaError(TMiravaDB::errorText(error));
}

} // namespace mirava
