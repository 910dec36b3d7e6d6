#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace mirava {

class TMiravaDB;

// One statement prepared once on a connection and run many times with new values, for work that
// writes thousands of rows: the engine plans it once.
class PreparedStatement {
public:
    PreparedStatement(TMiravaDB& db, const QString& sql);

    bool prepared() const { return m_prepared; }
    // Binds `values` in order, as the engine stores them, and runs the statement.
    bool exec(const QVariantList& values);
    // The rows the last command changed.
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    const QSqlError& error() const { return m_error; }

private:
    TMiravaDB& m_db;
    QString m_sql;
    QSqlQuery m_query;
    QSqlError m_error;
    bool m_prepared = false;
};

} // namespace mirava
