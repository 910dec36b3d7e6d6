/*
 * Hooks three callbacks of the main connection so that each transaction is recorded through
 * DBSetup(). begin() inserts a TRANSACTION_LOG row under a fresh UUID, statement() adds one
 * TRANSACTION_SQLS row per statement, and end() fills in the end time, outcome and error report,
 * then clears the UUID. A failed write only shows a message.
 */
#include "data/TransactionLog.h"

#include "data/DataEnvironment.h"
#include "data/TMiravaDB.h"
#include "foundation/IMessageService.h"
#include "foundation/LoginContext.h"
#include "foundation/ProgramInfo.h"

#include <QUuid>

namespace mirava {

TransactionLog::TransactionLog(DataEnvironment& dm) : m_dm(dm) {}

void TransactionLog::setActive(bool active) {
    m_active = active;
    TMiravaDB& db = m_dm.DB();
    if (!active) {
        db.onTransactionBegin = nullptr;
        db.onTransactionStatement = nullptr;
        db.onTransactionEnd = nullptr;
        return;
    }
    // The lambdas capture this, so setActive(false) must run before this object goes away while
    // the connection lives on.
    db.onTransactionBegin = [this] { begin(); };
    db.onTransactionStatement = [this](const QString& sql) { statement(sql); };
    db.onTransactionEnd = [this](bool committed, const QString& error) { end(committed, error); };
}

void TransactionLog::write(const QString& sql, const QVariantList& params) {
    QSqlError error;
    if (!m_dm.DBSetup().run(sql, params, nullptr, nullptr, &error))
        m_dm.messages().showError(TMiravaDB::errorText(error));
}

void TransactionLog::begin() {
    m_uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    write("INSERT INTO TRANSACTION_LOG (UUID, PROGRAM, KULLANICI, BILGISAYAR) VALUES (?, ?, ?, ?)",
          {m_uuid, ProgramInfo::title(), m_dm.ctx().User, m_dm.ctx().computerName});
}

void TransactionLog::statement(const QString& sql) {
    if (!m_uuid.isEmpty())
        write("INSERT INTO TRANSACTION_SQLS (UUID, SQL) VALUES (?, ?)", {"{" + m_uuid + "}", sql});
}

void TransactionLog::end(bool committed, const QString& error) {
    if (m_uuid.isEmpty())
        return;
    const QSqlError last = m_dm.DB().database().lastError();
    // On commit the report is empty. On rollback it is "Number : …,Source : …,Description :
    // …,SQLState : …", where Number and SQLState both take the native error code.
    QString report = committed ? QString()
                               : QStringList{"Number : " + last.nativeErrorCode(),
                                             "Source : " + m_dm.DB().dialect().driverName(),
                                             "Description : " + error, "SQLState : " + last.nativeErrorCode()}
                                     .join(',');
    report.replace('\'', '`');
    write("UPDATE TRANSACTION_LOG SET BITIS = ?, SONUC = ?, SONUC_LOG = ? WHERE UUID = ?",
          {QDateTime::currentDateTime(), committed ? QStringLiteral("Commit") : QStringLiteral("Rollback"),
           report, m_uuid});
    // Cleared so that statements after this end are not filed under the ended transaction.
    m_uuid.clear();
}

} // namespace mirava
