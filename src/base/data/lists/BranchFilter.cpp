/*
 * Turns branch lists into SQL. codes splits the comma text, condition builds a list screen's WHERE
 * fragment, choicesSql builds the selector's query, and fromTicked rebuilds a list from ticked
 * entries. Each code reaches SQL through SqlQuote.
 */
#include "data/lists/BranchFilter.h"

#include "foundation/SqlQuote.h"

namespace mirava {

namespace {

QString quotedList(const QStringList& codes) {
    QStringList quoted;
    for (const QString& code : codes)
        quoted.append(SqlQuote(code));
    return quoted.join(',');
}

// Matching ",code," means code A does not match AB. The final test lets through rows whose list is
// null or empty, through the dialect's null substitute. For KSKODU and codes A,B this gives
// (KSKODU LIKE '%,A,%') OR (KSKODU LIKE '%,B,%') OR, then that null test.
QString codeListClauses(const QString& column, const QStringList& codes, const SqlDialect& dialect) {
    QStringList clauses;
    for (const QString& code : codes)
        clauses.append("(" + column + " LIKE " + SqlQuote("%," + code + ",%") + ")");
    return clauses.join(QLatin1String(" OR ")) + " OR  " + dialect.isNull(column, QStringLiteral("''")) +
           "=''";
}

} // namespace

// Empty or blank pieces are dropped and the rest are trimmed, so ", A,,B ," gives A and B.
QStringList BranchFilter::codes(const QString& branchList) {
    QStringList codes;
    for (const QString& code : branchList.split(',', Qt::SkipEmptyParts)) {
        if (!code.trimmed().isEmpty())
            codes.append(code.trimmed());
    }
    return codes;
}

QString BranchFilter::condition(const QString& branchList, bool hasKSKODU, bool hasSKODU, bool hasSubeId,
                                bool subeZorunlu, const SqlDialect& dialect) {
    const QStringList listed = codes(branchList);
    // When a branch id is required, an empty list returns the always-true 1=1. The code-list path
    // below returns an empty text instead.
    if (hasSubeId && subeZorunlu) {
        if (listed.isEmpty())
            return QStringLiteral(" 1=1 ");
        // Codes are mapped to branch ids through SUBELER.
        return " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (" + quotedList(listed) + ") )) ";
    }
    if (listed.isEmpty())
        return {};
    QStringList parts;
    if (hasKSKODU)
        parts.append(codeListClauses(QStringLiteral("KSKODU"), listed, dialect));
    if (hasSKODU)
        parts.append(codeListClauses(QStringLiteral("SKODU"), listed, dialect));
    // If neither code-column flag is set, the result is empty even when codes are listed.
    return parts.join(QLatin1String(" OR "));
}

QString BranchFilter::choicesSql(const QString& userBranchList) {
    QString sql = QStringLiteral("SELECT SUBEKODU || ' ' || SUBEADI FROM SUBELER");
    const QStringList allowed = codes(userBranchList);
    if (!allowed.isEmpty())
        sql += " WHERE SUBEKODU IN (" + quotedList(allowed) + ")";
    return sql + " ORDER BY SUBEKODU";
}

QString BranchFilter::fromTicked(const QStringList& tickedTexts) {
    QString list;
    for (const QString& text : tickedTexts) {
        const QString code = text.trimmed().section(' ', 0, 0);
        if (!code.isEmpty())
            list += code + ",";
    }
    // Each ticked entry contributes its first word, so ["A Merkez", "B Şube"] gives ",A,B,", the
    // form codes reads back.
    return list.isEmpty() ? list : "," + list;
}

} // namespace mirava
