#pragma once

#include <QString>
#include <QVariantList>

namespace mirava {

class QueryResult;
class TMiravaDB;

// Runs a statement into rows for a class that keeps its last error as text: the database's message
// lands in `error`, which a success clears.
bool reportingRun(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult& rows,
                  QString& error);

} // namespace mirava
