#pragma once

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"

namespace mirava::test {

// Makes the database refuse new rows of `table` with `reason` — those for which `condition` (over NEW)
// holds, or all of them — as a failing disk or a constraint would: the way to prove that what could not
// be written is neither half written nor lost.
inline bool refuseRows(TMiravaDB& db, const QString& table, const QString& reason,
                       const QString& condition = {}) {
    const QString name = "TEST_REFUSE_" + table;
    if (db.engine() == DbEngine::SQLite)
        return db.run("CREATE TRIGGER " + name + " BEFORE INSERT ON " + table +
                      (condition.isEmpty() ? QString() : " WHEN " + condition) +
                      " BEGIN SELECT RAISE(ABORT, '" + reason + "'); END");
    return db.run("CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN IF " +
                  (condition.isEmpty() ? QStringLiteral("TRUE") : condition) + " THEN RAISE EXCEPTION '" +
                  reason + "'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql") &&
           db.run("CREATE TRIGGER " + name + " BEFORE INSERT ON " + table +
                  " FOR EACH ROW EXECUTE FUNCTION " + name + "()");
}

// The database takes the rows of `table` again.
inline bool stopRefusingRows(TMiravaDB& db, const QString& table) {
    const QString name = "TEST_REFUSE_" + table;
    if (db.engine() == DbEngine::SQLite)
        return db.run("DROP TRIGGER " + name);
    return db.run("DROP TRIGGER " + name + " ON " + table) && db.run("DROP FUNCTION " + name + "()");
}

} // namespace mirava::test
