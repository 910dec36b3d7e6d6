/*
 * Begins a transaction, or a savepoint inside an open one, in the constructor and ends it exactly
 * once. commit() and rollback() clear m_active before acting, so the destructor's rollback does
 * nothing after either of them.
 */
#include "data/TransactionScope.h"

#include "data/TMiravaDB.h"

namespace mirava {

TransactionScope::TransactionScope(TMiravaDB& db) : m_db(db) {
    if (m_db.inTransaction()) {
        m_savepoint = m_db.setSavepoint();
        m_active = !m_savepoint.isEmpty();
    } else {
        m_owner = m_db.StartTrans();
        m_active = m_owner;
    }
    // On a closed connection with no transaction, the error is built from lastError() as a
    // ConnectionError.
    if (!m_active)
        m_error = m_db.inTransaction() || m_db.isOpen()
                      ? m_db.transactionError()
                      : QSqlError(m_db.lastError(), m_db.lastError(), QSqlError::ConnectionError);
}

TransactionScope::~TransactionScope() {
    rollback();
}

bool TransactionScope::commit() {
    if (!m_active)
        return false;
    // Cleared before the call, so a failed commit is never tried again or rolled back by the
    // destructor.
    m_active = false;
    const bool ok = m_owner ? m_db.commitTrans() : m_db.releaseSavepoint(m_savepoint);
    if (ok)
        return true;
    m_error = m_db.transactionError();
    // A failed commit has already rolled the transaction back; a savepoint that would not end is undone.
    if (!m_owner)
        m_db.rollbackToSavepoint(m_savepoint);
    return false;
}

void TransactionScope::rollback() {
    if (!m_active)
        return;
    m_active = false;
    if (m_owner)
        m_db.rollbackTrans();
    else
        m_db.rollbackToSavepoint(m_savepoint);
}

} // namespace mirava
