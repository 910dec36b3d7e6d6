#pragma once

#include <QString>
#include <QVariantList>

namespace mirava {

class QueryResult;
class TMiravaDB;

// Runs one statement of a rights or user rule; a failure stops the rule with the database's own
// message (a transaction left open is rolled back), which the screen shows where the command was given.
void mustRun(TMiravaDB& db, const QString& sql, const QVariantList& params = {}, QueryResult* rows = nullptr,
             int* affected = nullptr);

} // namespace mirava
