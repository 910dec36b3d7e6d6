#pragma once

#include "data/SqlDialect.h"
#include "datamodule/TFSDM.h"
#include "support/ScriptedMessageService.h"

#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace mirava::test {

// Where the throw-away PostgreSQL cluster of the test command listens.
struct PgServer {
    QString host; // socket folder or host name
    int port = 5432;
    QString user = QStringLiteral("postgres");

    // False when no server is configured or it does not answer; `why` says which.
    static bool find(PgServer& server, QString* why);
    QString serverName() const { return host + ":" + QString::number(port); }
};

// A fresh database per test on the engine of the test parameter, reached through a data folder
// whose Database.Ini points at it, exactly as the program connects. Without PostgreSQL the
// PostgreSQL half is skipped, except under CI where it must fail.
class DbTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    DbEngine engine() const { return GetParam(); }
    TFSDM& dm() { return *m_dm; }
    ScriptedMessageService& messages() { return m_messages; }
    QString home() const { return m_home.path(); }

    // Another workstation on the same database: its own data folder, computer name and cache.
    std::unique_ptr<TFSDM> openWorkstation(const QString& computerName, ScriptedMessageService* messages);
    // Creates tables of the program's catalogue as maintenance would: the main catalog's named tables,
    // and those of the setup catalog on its own connection. False when one cannot be made.
    bool applyTables(const QStringList& names);
    // Every message of the error log, one per line.
    QString errorLogText();
    // A row count through an independent connection, so the test does not rely on the code under test.
    int count(const QString& sql);

private:
    void writeIni(const QString& folder);
    void useOwnSetupCatalog(TFSDM& dm);

    QTemporaryDir m_home;
    QMutex m_otherHomesLock;
    QList<std::shared_ptr<QTemporaryDir>> m_otherHomes;
    ScriptedMessageService m_messages;
    std::unique_ptr<TFSDM> m_dm;
    PgServer m_pg;
    QString m_pgDatabase;
};

QString EngineName(const ::testing::TestParamInfo<DbEngine>& info);

} // namespace mirava::test

// Runs every test of a DbTest-derived suite on both engines.
#define MIRAVA_ON_BOTH_ENGINES(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Engines, Suite, ::testing::Values(::mirava::DbEngine::SQLite, ::mirava::DbEngine::PostgreSQL),       \
        [](const auto& info) { return ::mirava::test::EngineName(info).toStdString(); })
