/*
 * Builds the rule that decides which agenda columns stay visible, from a service's links in the
 * table chosen by the resource kind. The three queries are picked by the kind's value, in array
 * order.
 */
#include "spa/SuitableColumns.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

#include <QSqlError>

namespace mirava {

SuitableColumns::SuitableColumns(TMiravaDB& db) : m_db(db) {}

// For example, with links {5: suitable, 7: unsuitable}, 5 is shown and 7 hidden, and an unlinked 9
// is hidden because a suitable link exists.
bool SuitableColumns::Rule::shows(int resourceId) const {
    const auto link = links.constFind(resourceId);
    if (link != links.constEnd())
        return link.value();
    return !anySuitable;
}

std::optional<SuitableColumns::Rule> SuitableColumns::rule(AgendaResource::Kind kind, int serviceId) {
    const char* const sql[] = {"SELECT GOREVLIID, UYGUN FROM KRHIZMETGOREVLI WHERE HIZMETID = ?",
                               "SELECT MEKANID, UYGUN FROM KRMEKANHIZMET WHERE HIZMETID = ?",
                               "SELECT ALETID, UYGUN FROM KRHIZMETALET WHERE HIZMETID = ?"};
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(QString::fromLatin1(sql[kind]), {serviceId}, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    Rule rule;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool suitable = rows.value(r, 1).toInt() != 0;
        // Two links of one resource: a suitable one wins.
        rule.links[rows.value(r, 0).toInt()] |= suitable;
        rule.anySuitable = rule.anySuitable || suitable;
    }
    return rule;
}

} // namespace mirava
