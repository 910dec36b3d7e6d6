#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace mirava {

class SqlDialect;
class TMiravaDB;

// One member found by a search, with what a desk needs to tell members apart.
struct MemberMatch {
    int id = 0;
    QString firstName;
    QString surname;
    QString cardNumber;
    QString status; // AKTIF as stored: "A" active, "P" passive
};

// Finds member cards whose name ("first name surname", so either name alone and both together),
// identity number or card number contains the typed text, compared as a case-insensitive Turkish
// collation would on either engine: "şule" finds "ŞULE", "ISIK" finds "Işık". The typed text is
// matched literally: "%" and "_" are letters to it, not patterns.
class MemberSearch {
public:
    explicit MemberSearch(TMiravaDB& db) : m_db(db) {}

    // A condition on UYEKART's columns for a dataset's filter (the typed text inside it as a quoted
    // literal, since a dataset's filters take no bound values). Blank text matches no member.
    static QString condition(const QString& text, const SqlDialect& dialect);

    // The matching members ordered by first name, surname and number; at most `limit` of them when
    // `limit` is positive. Blank text finds nobody. Nothing, with lastError() set, when the
    // database could not be read.
    std::optional<QVector<MemberMatch>> find(const QString& text, int limit);
    // The members whose card number is exactly `text` or, when it is a whole number, whose number
    // it is, by number: a desk may give either, and one text can name two members.
    std::optional<QVector<MemberMatch>> byCardOrNumber(const QString& text);
    const QString& lastError() const { return m_error; }

    // The folded search key: empty when nothing searchable was typed.
    static QString key(const QString& text);
    // LIKE's pattern for "contains the key", its wildcards and escape character taken literally;
    // the LIKE names its escape with likeEscape().
    static QString pattern(const QString& key);
    static QString likeEscape();
    // The test of every searched column of UYEKART against `pattern`, an SQL expression of the pattern
    // (a `?` bound three times to pattern(key(text))).
    static QString matching(const SqlDialect& dialect, const QString& pattern);

private:
    std::optional<QVector<MemberMatch>> read(const QString& sql, const QVariantList& params);

    TMiravaDB& m_db;
    QString m_error;
};

} // namespace mirava
