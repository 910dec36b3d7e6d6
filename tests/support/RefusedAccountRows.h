#pragma once

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"

namespace mirava::test {

// Makes the database refuse every account row (UYEISLEM) of one kind with `reason`, as a failing
// disk or a constraint would: the way to prove that a desk action leaves nothing half written.
inline bool refuseAccountRows(TMiravaDB& db, const QString& kind, const QString& reason) {
    if (db.engine() == DbEngine::SQLite)
        return db.run("CREATE TRIGGER TEST_REFUSE_ROWS BEFORE INSERT ON UYEISLEM WHEN NEW.ISLEM = '" + kind +
                      "' BEGIN SELECT RAISE(ABORT, '" + reason + "'); END");
    return db.run("CREATE FUNCTION TEST_REFUSE_ROWS() RETURNS trigger AS $$ BEGIN IF NEW.ISLEM = '" + kind +
                  "' THEN RAISE EXCEPTION '" + reason + "'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql") &&
           db.run("CREATE TRIGGER TEST_REFUSE_ROWS BEFORE INSERT ON UYEISLEM FOR EACH ROW EXECUTE FUNCTION "
                  "TEST_REFUSE_ROWS()");
}

} // namespace mirava::test
