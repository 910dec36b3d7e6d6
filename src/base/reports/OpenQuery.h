#pragma once

#include <QString>
#include <QVariantList>

namespace mirava {

class QueryResult;
class TMiravaDB;

// Reads the rows of a report's statement on a connection (the main one when none is given),
// connecting first when needed. A report may read much more than a screen, so its statement may run
// for `timeoutSeconds` (300 unless the caller's setting says otherwise) wherever the engine can cap
// it. False (reported like every failed read) on error.
bool OpenQuery(QueryResult& rows, const QString& sql, const QVariantList& params = {},
               TMiravaDB* db = nullptr, int timeoutSeconds = 300);

} // namespace mirava
