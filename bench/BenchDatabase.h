#pragma once

#include "data/SqlDialect.h"
#include "datamodule/TFSDM.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace mirava::bench {

// A data folder and a started data module on a database the catalogue has been applied to, holding
// a generated club: the embedded file in a temporary folder, or a database of its own on the
// PostgreSQL server of MIRAVA_TEST_PG_HOST/PORT/USER that is dropped again afterwards.
class BenchDatabase {
public:
    // The database of an engine with a club of `members`, prepared on the first request and kept
    // for the rest of the run, since a large club takes a while to generate. A failed preparation
    // is kept too, so every benchmark on it reports the same error at once.
    static BenchDatabase& get(DbEngine engine, int members);
    static QString engineName(DbEngine engine);

    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    bool ready() const { return m_ready; }
    // Why the database is not ready.
    const QString& error() const { return m_error; }
    TFSDM& dm() { return *m_dm; }

private:
    explicit BenchDatabase(DbEngine engine);
    bool prepare(int members);
    bool createServerDatabases();
    bool writeServerIni();
    // Runs one statement on the server's "postgres" database, outside the code under measurement.
    bool adminExec(const QString& sql);
    QString serverName() const { return m_pgHost + ":" + QString::number(m_pgPort); }
    QString setupDatabase() const { return m_pgDatabase + "_setup"; }
    static void releaseAll();

    DbEngine m_engine;
    QTemporaryDir m_folder;
    std::unique_ptr<TFSDM> m_dm;
    QString m_pgHost;
    int m_pgPort = 5432;
    QString m_pgUser;
    QString m_pgDatabase; // empty until created, so only what was created is dropped
    bool m_ready = false;
    QString m_error;
};

} // namespace mirava::bench
