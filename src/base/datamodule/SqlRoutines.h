#pragma once

#include "data/QueryResult.h"

#include <QString>
#include <QVariantList>

namespace mirava {

class TFSDM;
class TMiravaDB;

// The shared routines through which ad-hoc SQL runs. Database errors never leave them: they are
// reported through ReportError (or the message box where that is the rule) and the routine
// returns its empty result. A lost connection is closed so that the next use reconnects.
// Values from people, files or rows are passed in `params`, one per "?" of the statement.
class SqlRoutines {
public:
    explicit SqlRoutines(TFSDM& dm);

    // A statement is a SELECT when "SELECT" occurs in it within its first four characters, so up to
    // three leading blanks or line breaks are allowed; "WITH …" and "IF …" statements are commands.
    static bool IsSelect(const QString& sql);

    bool ExecSQL(const QString& sql, TMiravaDB* db = nullptr);
    bool ExecSQL(const QString& sql, const QVariantList& params, TMiravaDB* db = nullptr);
    bool ExecSQLQuiet(const QString& sql, TMiravaDB* db = nullptr);
    int ExecCommand(const QString& sql);
    bool SQLHasRows(const QString& sql, const QVariantList& params = {});
    bool OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db = nullptr);
    bool OpenSQL(QueryResult& dataset, const QString& sql, const QVariantList& params,
                 TMiravaDB* db = nullptr);
    QString SQLLookup(const QString& sql, TMiravaDB* db = nullptr);
    QString SQLLookup(const QString& sql, const QVariantList& params, TMiravaDB* db = nullptr);
    int SQLLookupInt(const QString& sql, const QVariantList& params = {});
    double SQLLookupFloat(const QString& sql, const QVariantList& params = {});

    // Results stay here for the caller to read until the next call of the same routine.
    QueryResult& generalQuery() { return m_general; }
    QueryResult& reportQuery() { return m_report; }
    QueryResult& lookupQuery() { return m_lookup; }

private:
    TMiravaDB& target(TMiravaDB* db);
    // Runs one statement; on failure closes a lost connection and hands back the message.
    bool run(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult* rows,
             QString& message, int* affected = nullptr);
    void reportSelectFailure(const QString& message);

    TFSDM& m_dm;
    QueryResult m_general;
    QueryResult m_report;
    QueryResult m_lookup;
};

bool ExecSQL(const QString& sql, TMiravaDB* db = nullptr);
bool ExecSQL(const QString& sql, const QVariantList& params, TMiravaDB* db = nullptr);
bool ExecSQLQuiet(const QString& sql, TMiravaDB* db = nullptr);
int ExecCommand(const QString& sql);
bool SQLHasRows(const QString& sql, const QVariantList& params = {});
bool OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db = nullptr);
bool OpenSQL(QueryResult& dataset, const QString& sql, const QVariantList& params, TMiravaDB* db = nullptr);
QString SQLLookup(const QString& sql, TMiravaDB* db = nullptr);
QString SQLLookup(const QString& sql, const QVariantList& params, TMiravaDB* db = nullptr);
int SQLLookupInt(const QString& sql, const QVariantList& params = {});
double SQLLookupFloat(const QString& sql, const QVariantList& params = {});

} // namespace mirava
