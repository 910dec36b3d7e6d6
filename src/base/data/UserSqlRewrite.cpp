/*
 * Rewrites one statement in a single left-to-right pass. Rewriter keeps a read position m_at in
 * the source, appends to m_out and dispatches on each character: quoted texts are copied whole,
 * and words are checked against the recognised forms. Parenthesis depth is tracked so that a TOP
 * inside a subquery gets its limit where its parenthesis closes, and outer ones at the end.
 * Date-function arguments go through apply() again, and the dialect supplies every engine-specific
 * piece.
 */
#include "data/UserSqlRewrite.h"

#include "data/SqlDialect.h"

#include <QList>
#include <QStringList>

namespace mirava {

namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Reads one statement left to right, copying what it does not rewrite.
class Rewriter {
public:
    Rewriter(const QString& sql, const SqlDialect& dialect) : m_sql(sql), m_dialect(dialect) {}

    QString run() {
        while (m_at < m_sql.size()) {
            const QChar c = m_sql.at(m_at);
            if (c == u'\'' || c == u'"')
                copyQuoted(c);
            else if ((c == u'N' || c == u'n') && peek(1) == u'\'' && !previousIsWord())
                ++m_at; // the text follows as an ordinary one
            else if (c == u'[')
                bracketName();
            else if (c == u'(')
                openParenthesis();
            else if (c == u')')
                closeParenthesis();
            else if (IsWordChar(c) && !previousIsWord())
                word();
            else
                m_out += m_sql.at(m_at++);
        }
        closeLimits(0);
        // Limits still pending after the last character go at the end of the statement.
        endStatementLimits();
        return m_out;
    }

private:
    // A TOP's limit clause and the parenthesis depth of the statement it opened.
    struct PendingLimit {
        int depth;
        QString clause;
    };

    QChar peek(qsizetype offset) const {
        const qsizetype at = m_at + offset;
        // Past the end this gives a null QChar, which equals none of the characters tested.
        return at < m_sql.size() ? m_sql.at(at) : QChar();
    }
    bool previousIsWord() const { return m_at > 0 && IsWordChar(m_sql.at(m_at - 1)); }

    qsizetype skipBlanks(qsizetype from) const {
        while (from < m_sql.size() && m_sql.at(from).isSpace())
            ++from;
        return from;
    }
    // The end of `text` when it stands at `from` after blanks, ignoring case; -1 otherwise.
    qsizetype expect(qsizetype from, QLatin1String text) const {
        from = skipBlanks(from);
        if (m_sql.mid(from, text.size()).compare(text, Qt::CaseInsensitive) != 0)
            return -1;
        return from + text.size();
    }
    // The end of "(NOLOCK)" standing at `from`; -1 when something else stands there.
    qsizetype noLockHint(qsizetype from) const {
        // Blanks may stand between the parts, so "( nolock )" also matches.
        qsizetype at = expect(from, QLatin1String("("));
        if (at >= 0)
            at = expect(at, QLatin1String("NOLOCK"));
        if (at >= 0)
            at = expect(at, QLatin1String(")"));
        return at;
    }

    void copyQuoted(QChar quote) {
        qsizetype end = m_at + 1;
        while (end < m_sql.size()) {
            if (m_sql.at(end) == quote) {
                // A doubled quote is an escaped one, so 'it''s' is copied as one text.
                if (end + 1 < m_sql.size() && m_sql.at(end + 1) == quote) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        // An unterminated text runs to the end of the statement.
        end = qMin(end + 1, m_sql.size());
        m_out += m_sql.mid(m_at, end - m_at);
        m_at = end;
    }

    void bracketName() {
        const qsizetype close = m_sql.indexOf(u']', m_at + 1);
        // Without a closing bracket the rest is copied unchanged.
        if (close < 0) {
            m_out += m_sql.mid(m_at);
            m_at = m_sql.size();
            return;
        }
        const QString name = m_sql.mid(m_at + 1, close - m_at - 1);
        // A plain name such as [Kod] is quoted by the dialect. [Order Date] becomes "Order Date",
        // with any double quote inside turned into an underscore; [] is not plain and gives "".
        const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), IsWordChar);
        m_out += plain ? m_dialect.quoteIdentifier(name) : u'"' + QString(name).replace(u'"', u'_') + u'"';
        m_at = close + 1;
    }

    void openParenthesis() {
        // "(NOLOCK)" is dropped without changing the depth; blanks before it stay.
        const qsizetype hint = noLockHint(m_at);
        if (hint >= 0) {
            m_at = hint;
            return;
        }
        ++m_depth;
        m_out += m_sql.at(m_at++);
    }

    void closeParenthesis() {
        // Limits opened at this depth are written before the ")", so the limit lands inside the
        // subquery: "(SELECT TOP 1 x FROM t)" ends as "(SELECT x FROM t" + clause + ")".
        closeLimits(m_depth);
        if (m_depth > 0)
            --m_depth;
        m_out += m_sql.at(m_at++);
    }

    void word() {
        qsizetype end = m_at;
        while (end < m_sql.size() && IsWordChar(m_sql.at(end)))
            ++end;
        const QString text = m_sql.mid(m_at, end - m_at);
        const QString upper = text.toUpper();
        // A WITH not followed by the hint, such as a common table expression, is copied as a word.
        if (upper == QLatin1String("WITH") && noLockHint(end) >= 0) {
            m_at = noLockHint(end);
            return;
        }
        // Only GETDATE with empty parentheses becomes the dialect's now(); the ")" is consumed
        // too.
        if (upper == QLatin1String("GETDATE")) {
            const qsizetype open = expect(end, QLatin1String("("));
            const qsizetype close = open >= 0 ? expect(open, QLatin1String(")")) : -1;
            if (close >= 0) {
                emitWord(m_dialect.now());
                m_at = close;
                return;
            }
        }
        // Only the name is replaced. The "(" and the argument go on through the main loop, so
        // ISNULL(a, 0) becomes COALESCE(a, 0).
        if ((upper == QLatin1String("ISNULL") || upper == QLatin1String("LEN")) &&
            expect(end, QLatin1String("(")) >= 0) {
            emitWord(upper == QLatin1String("LEN") ? QStringLiteral("LENGTH") : QStringLiteral("COALESCE"));
            m_at = end;
            return;
        }
        if (dateFunction(upper, end))
            return;
        // TOP counts only right after SELECT or DISTINCT, as m_lastWord records them, so "SELECT
        // DISTINCT TOP 5" works.
        if (upper == QLatin1String("TOP") &&
            (m_lastWord == QLatin1String("SELECT") || m_lastWord == QLatin1String("DISTINCT")) &&
            topCount(end)) {
            return;
        }
        // Any other word keeps its original case.
        emitWord(text);
        m_at = end;
    }

    // The position of the parenthesis that closes the one at `open`, skipping quoted texts; -1 when
    // it is not closed.
    qsizetype matchingClose(qsizetype open) const {
        int depth = 0;
        // depth becomes 1 at the opening parenthesis itself, so the first ")" back at depth 0 is
        // the match.
        for (qsizetype at = open; at < m_sql.size(); ++at) {
            const QChar c = m_sql.at(at);
            if (c == u'\'' || c == u'"') {
                const qsizetype close = m_sql.indexOf(c, at + 1);
                if (close < 0)
                    return -1;
                at = close;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')' && --depth == 0) {
                return at;
            }
        }
        return -1;
    }

    // YEAR(x), MONTH(x), DAY(x) and DATEPART(part, x) through the dialect, which alone knows how
    // this engine takes a date apart.
    bool dateFunction(const QString& upper, qsizetype end) {
        static const QStringList names{QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"),
                                       QStringLiteral("DATEPART")};
        if (!names.contains(upper))
            return false;
        // Blanks may stand between the name and "(".
        const qsizetype open = skipBlanks(end);
        if (open >= m_sql.size() || m_sql.at(open) != u'(')
            return false;
        const qsizetype close = matchingClose(open);
        if (close < 0)
            return false;
        QString part = upper;
        QString argument = m_sql.mid(open + 1, close - open - 1);
        if (upper == QLatin1String("DATEPART")) {
            const qsizetype comma = argument.indexOf(u',');
            if (comma < 0)
                return false;
            // Example: DATEPART(yy, d) gives part "YY" and argument " d".
            part = argument.left(comma).trimmed().toUpper();
            argument = argument.mid(comma + 1);
        }
        // The argument is rewritten recursively, so YEAR(GETDATE()) becomes the dialect's yearOf()
        // of its now().
        const QString expr = UserSqlRewrite::apply(argument.trimmed(), m_dialect);
        QString text;
        if (part == QLatin1String("YEAR") || part == QLatin1String("YY") || part == QLatin1String("YYYY"))
            text = m_dialect.yearOf(expr);
        else if (part == QLatin1String("MONTH") || part == QLatin1String("MM") || part == QLatin1String("M"))
            text = m_dialect.monthOf(expr);
        else if (part == QLatin1String("DAY") || part == QLatin1String("DD") || part == QLatin1String("D"))
            text = m_dialect.dayOf(expr);
        else if (part == QLatin1String("WEEK") || part == QLatin1String("WK") || part == QLatin1String("WW"))
            text = m_dialect.weekOfYear(expr);
        else
            return false;
        emitWord(text);
        m_at = close + 1;
        return true;
    }

    // "TOP n" or "TOP (n)" after SELECT: taken out, and the statement it opens gets "LIMIT n".
    bool topCount(qsizetype from) {
        qsizetype at = skipBlanks(from);
        const bool parenthesised = at < m_sql.size() && m_sql.at(at) == u'(';
        if (parenthesised)
            at = skipBlanks(at + 1);
        const qsizetype digits = at;
        // Only digits count. "TOP @n" finds none, and TOP is then copied unchanged.
        while (at < m_sql.size() && m_sql.at(at).isDigit())
            ++at;
        if (at == digits)
            return false;
        const QString count = m_sql.mid(digits, at - digits);
        if (parenthesised) {
            at = expect(at, QLatin1String(")"));
            if (at < 0)
                return false;
        }
        // The clause is bound to the current depth; 0 is the outermost statement.
        m_pending.append({m_depth, m_dialect.limitClause(count.toInt())});
        m_at = at;
        return true;
    }

    void emitWord(const QString& text) {
        m_out += text;
        // m_lastWord holds the upper-cased emitted text, replacements included. Copied quotes and
        // symbols do not change it.
        m_lastWord = text.toUpper();
    }

    void closeLimits(int depth) {
        // depth > 0 leaves outermost limits for endStatementLimits().
        while (!m_pending.isEmpty() && m_pending.last().depth == depth && depth > 0)
            m_out += m_pending.takeLast().clause;
    }

    // The outermost statement's limit goes before a closing semicolon and trailing blanks.
    void endStatementLimits() {
        if (m_pending.isEmpty())
            return;
        qsizetype end = m_out.size();
        // Example: for "SELECT x FROM t;\n", the clauses go in before ";\n".
        while (end > 0 && (m_out.at(end - 1).isSpace() || m_out.at(end - 1) == u';'))
            --end;
        QString clauses;
        while (!m_pending.isEmpty())
            clauses += m_pending.takeLast().clause;
        m_out.insert(end, clauses);
    }

    // Only a reference is held, so the source must outlive run(). apply() builds and runs the
    // Rewriter within one call, so this holds there.
    const QString& m_sql;
    const SqlDialect& m_dialect;
    QString m_out;
    QString m_lastWord;
    QList<PendingLimit> m_pending;
    qsizetype m_at = 0;
    int m_depth = 0;
};

} // namespace

QString UserSqlRewrite::apply(const QString& sql, const SqlDialect& dialect) {
    return Rewriter(sql, dialect).run();
}

} // namespace mirava
