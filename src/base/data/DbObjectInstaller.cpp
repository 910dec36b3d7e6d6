/*
 * Creates database objects and adds columns once per database, keeping a done flag per object and
 * version in the program parameters. once skips a step whose flag reads "1" and sets the flag only
 * after the step succeeds, so a failed step is tried again on a later run. createObject wraps each
 * step in a wait message. Views, functions and triggers are dropped and recreated on the current
 * engine, and each failing statement is reported as a schema error together with its SQL.
 */
#include "data/DbObjectInstaller.h"

#include "data/DataEnvironment.h"
#include "data/SchemaRepair.h"
#include "data/SqliteFunctions.h"
#include "data/TMiravaDB.h"
#include "data/TableSchema.h"
#include "foundation/IMessageService.h"

#include <QRegularExpression>

namespace mirava {

namespace {
const QString kUpdateSection = QStringLiteral("Guncelleme");
const QString kColumnSection = QStringLiteral("Guncelleme YeniAlanlar");
const QString kDone = QStringLiteral("1");
const QString kNotDone = QStringLiteral("0");
} // namespace

DbObjectInstaller::DbObjectInstaller(DataEnvironment& dm) : m_dm(dm) {}

const SqlDialect& DbObjectInstaller::dialect() const {
    return m_dm.DB().dialect();
}

bool DbObjectInstaller::exec(const QString& sql, QueryResult* rows) {
    QSqlError error;
    // Statements here run without parameters; on failure the engine's text and the statement
    // itself go to the schema error report.
    if (m_dm.DB().run(sql, {}, rows, nullptr, &error))
        return true;
    m_dm.ReportSchemaError(TMiravaDB::errorText(error) + " " + sql);
    return false;
}

bool DbObjectInstaller::execAll(const QStringList& statements) {
    for (const QString& sql : statements) {
        // Stops at the first failing statement; the statements before it have already run.
        if (!exec(sql))
            return false;
    }
    return true;
}

bool DbObjectInstaller::once(const QString& section, const QString& key, const std::function<bool()>& step) {
    if (m_dm.readParam(section, key, kNotDone) == kDone)
        return true;
    // A failing writeParam also makes the result false even though the step ran, so the step is
    // run again next time.
    return step() && m_dm.writeParam(section, key, kDone);
}

bool DbObjectInstaller::createObject(const QString& version, const QString& name,
                                     const std::function<bool()>& create) {
    // The flag key joins name and version: name "STOK" with version "2" gives "STOK 2
    // Olusturuldu". A new version therefore creates the object again once.
    return once(kUpdateSection, name + " " + version + " Olusturuldu", [&] {
        m_dm.messages().showWait(name + " is being created...");
        const bool ok = create();
        m_dm.messages().hideWait();
        return ok;
    });
}

bool DbObjectInstaller::createView(const QString& version, const QString& name, const QString& body) {
    const QString view = dialect().quoteIdentifier(name);
    // The embedded engine checks a view's columns and tables only when it is read: reading it here
    // keeps a broken view unmarked on both engines.
    return createObject(version, name, [&] {
        if (execAll({"DROP VIEW IF EXISTS " + view, "CREATE VIEW " + view + " AS " + body,
                     "SELECT * FROM " + view + " WHERE 1 = 0"}))
            return true;
        // A broken view left behind would make the embedded engine refuse every later table rename,
        // which its table rebuilds rely on.
        exec("DROP VIEW IF EXISTS " + view);
        // The step fails even when the cleanup drop succeeds, so the view stays unmarked.
        return false;
    });
}

bool DbObjectInstaller::createFunction(const QString& version, const QString& name, const QString& pgBody,
                                       const QString& sqliteFunction) {
    return createObject(version, name, [&] {
        // On PostgreSQL the function is created from pgBody. On the embedded engine nothing is
        // executed: the step succeeds only when sqliteFunction is registered, and otherwise it
        // reports the missing function and stays unmarked.
        if (dialect().engine() == DbEngine::PostgreSQL)
            return exec(pgBody);
        if (SqliteFunctions::contains(sqliteFunction))
            return true;
        m_dm.ReportSchemaError("no such function: " + sqliteFunction);
        return false;
    });
}

bool DbObjectInstaller::createTrigger(const QString& version, const QString& name, const QString& table,
                                      const QStringList& pgFunctionAndTrigger, const QString& sqliteTrigger) {
    return createTrigger(version, name, table, pgFunctionAndTrigger, QStringList{sqliteTrigger});
}

bool DbObjectInstaller::createTrigger(const QString& version, const QString& name, const QString& table,
                                      const QStringList& pgFunctionAndTrigger,
                                      const QStringList& sqliteTriggers) {
    return createObject(version, name, [&] {
        const QString trigger = dialect().quoteIdentifier(name);
        // On PostgreSQL only the trigger called `name` on `table` is dropped first; then the
        // function and trigger statements run in the order given.
        if (dialect().engine() == DbEngine::PostgreSQL)
            return execAll(
                QStringList{"DROP TRIGGER IF EXISTS " + trigger + " ON " + dialect().quoteIdentifier(table)} +
                pgFunctionAndTrigger);
        // On the embedded engine each statement first drops the trigger named in its own CREATE
        // TRIGGER head; "CREATE TRIGGER T1 AFTER ..." drops T1. A statement the pattern cannot
        // read drops the trigger `name` instead.
        static const QRegularExpression triggerName(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+(\\S+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QStringList statements;
        for (const QString& create : sqliteTriggers) {
            const QRegularExpressionMatch named = triggerName.match(create);
            statements << "DROP TRIGGER IF EXISTS " + (named.hasMatch() ? named.captured(1) : trigger)
                       << create;
        }
        return execAll(statements);
    });
}

bool DbObjectInstaller::runOnce(const QString& version, const QString& name, const QString& statement) {
    // The statement runs once per name and version and is flagged only when it succeeds.
    return once(kUpdateSection, name + " " + version + ".Kez Yapildi", [&] { return exec(statement); });
}

bool DbObjectInstaller::addColumnOnce(const QString& table, const FieldDef& column) {
    return once(kColumnSection, table + " " + column.name + " Eklendi", [&] {
        const SqlDialect& d = dialect();
        QueryResult exists;
        // The column is looked up first, so a column that is already present sets the flag without
        // any ALTER.
        if (!exec(d.columnExistsSql(table, column.name), &exists))
            return false;
        if (!exists.isEmpty())
            return true;
        const bool added = exec("ALTER TABLE " + d.quoteIdentifier(table) + " ADD COLUMN " +
                                SchemaRepair(m_dm.DB()).columnSql(column));
        // Invalidated after every attempt to add the column, whether it succeeded or failed.
        TableSchema::invalidate(m_dm.DB(), table);
        return added;
    });
}

} // namespace mirava
