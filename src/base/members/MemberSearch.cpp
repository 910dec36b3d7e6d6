#include "members/MemberSearch.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/AsciiUpperKey.h"
#include "foundation/SqlQuote.h"

#include <QSqlError>

namespace mirava {

namespace {

// Not a wildcard on either engine and rare in names and numbers; named in every LIKE, so neither
// engine's default escape (a backslash on the shared server, none on the embedded one) applies.
constexpr QChar kMemberLikeEscape = u'!';

// What a filter holds for blank text: a dataset without any condition would list every member.
const QString kNoMemberCondition = QStringLiteral("1 = 0");

} // namespace

QString MemberSearch::key(const QString& text) {
    // Runs of blanks typed between the names count as one, as they stand between ADI and SOYADI.
    return AsciiUpperKey(text.simplified());
}

QString MemberSearch::likeEscape() {
    return " ESCAPE '" + QString(kMemberLikeEscape) + "'";
}

QString MemberSearch::pattern(const QString& key) {
    QString escaped;
    escaped.reserve(key.size() + 2);
    for (const QChar letter : key) {
        if (letter == u'%' || letter == u'_' || letter == kMemberLikeEscape)
            escaped += kMemberLikeEscape;
        escaped += letter;
    }
    return '%' + escaped + '%';
}

QString MemberSearch::matching(const SqlDialect& dialect, const QString& pattern) {
    // The whole name rather than the computed ADISOYADI column: the same text, present before any
    // maintenance made the column, and it finds "Ayşe Kaya" as well as "Ayşe" or "Kaya".
    const QString like = " LIKE " + pattern + likeEscape();
    return "(" + dialect.asciiUpper(QStringLiteral("COALESCE(ADI, '') || ' ' || COALESCE(SOYADI, '')")) +
           like + " OR " + dialect.asciiUpper(QStringLiteral("TCKIMLIKNO")) + like + " OR " +
           dialect.asciiUpper(QStringLiteral("KARTNO")) + like + ")";
}

QString MemberSearch::condition(const QString& text, const SqlDialect& dialect) {
    const QString folded = key(text);
    return folded.isEmpty() ? kNoMemberCondition : matching(dialect, SqlQuote(pattern(folded)));
}

std::optional<QVector<MemberMatch>> MemberSearch::find(const QString& text, int limit) {
    m_error.clear();
    const QString folded = key(text);
    if (folded.isEmpty())
        return QVector<MemberMatch>();
    const SqlDialect& dialect = m_db.dialect();
    QString sql = "SELECT UYEID, ADI, SOYADI, KARTNO, AKTIF FROM UYEKART WHERE " +
                  matching(dialect, QStringLiteral("?")) + " ORDER BY ADI, SOYADI, UYEID";
    if (limit > 0)
        sql += dialect.limitClause(limit);
    const QString like = pattern(folded);
    return read(sql, {like, like, like});
}

std::optional<QVector<MemberMatch>> MemberSearch::byCardOrNumber(const QString& text) {
    m_error.clear();
    const QString card = text.trimmed();
    if (card.isEmpty())
        return QVector<MemberMatch>();
    QString sql = QStringLiteral("SELECT UYEID, ADI, SOYADI, KARTNO, AKTIF FROM UYEKART WHERE KARTNO = ?");
    QVariantList params{card};
    bool isNumber = false;
    const int number = card.toInt(&isNumber);
    if (isNumber) {
        sql += QStringLiteral(" OR UYEID = ?");
        params.append(number);
    }
    return read(sql + QStringLiteral(" ORDER BY UYEID"), params);
}

std::optional<QVector<MemberMatch>> MemberSearch::read(const QString& sql, const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(sql, params, &rows, nullptr, &error)) {
        m_error = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    QVector<MemberMatch> members;
    members.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        members.append({rows.value(row, 0).toInt(), rows.value(row, 1).toString(),
                        rows.value(row, 2).toString(), rows.value(row, 3).toString(),
                        rows.value(row, 4).toString()});
    return members;
}

} // namespace mirava
