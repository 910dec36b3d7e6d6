#pragma once

#include <QString>
#include <QVariantList>

namespace mirava {

class QueryResult;
class TMiravaDB;

// Runs one statement of a rights or user rule; a failure stops the rule with the database's own
// message, which the screen shows where the command was given. Inside a transaction a failure undoes
// only the statement; the rule's TransactionScope undoes the rest of its work on the way out.
void mustRun(TMiravaDB& db, const QString& sql, const QVariantList& params = {}, QueryResult* rows = nullptr,
             int* affected = nullptr);

} // namespace mirava
