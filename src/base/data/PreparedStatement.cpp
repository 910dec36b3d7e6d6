/*
 * Prepares the statement once, in the constructor, and keeps any failure in m_error. exec then
 * tells the connection's hooks about the statement, binds each value through the dialect and runs
 * it.
 */
#include "data/PreparedStatement.h"

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"

namespace mirava {

PreparedStatement::PreparedStatement(TMiravaDB& db, const QString& sql)
    : m_db(db), m_sql(sql), m_query(db.database()) {
    m_prepared = m_query.prepare(sql);
    if (!m_prepared)
        m_error = m_query.lastError();
}

bool PreparedStatement::exec(const QVariantList& values) {
    if (!m_prepared)
        return false;
    // The hooks receive the text before it runs, even when the run then fails.
    if (m_db.onStatement)
        m_db.onStatement(m_sql);
    if (m_db.inTransaction() && m_db.onTransactionStatement)
        m_db.onTransactionStatement(m_sql);
    // Values bind by position: entry 0 goes to the first placeholder.
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, m_db.dialect().bindValue(values[i]));
    if (m_query.exec())
        return true;
    m_error = m_query.lastError();
    return false;
}

} // namespace mirava
