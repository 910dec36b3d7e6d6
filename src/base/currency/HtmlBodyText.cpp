/*
 * Turns an HTML page into the text a reader sees, in a fixed order. It cuts the page to its body
 * and drops comments, scripts and styles. Each stretch outside <pre> then has its blanks folded,
 * its line-ending and cell-ending tags turned into "\n" and "\t", its other tags removed, and the
 * blanks next to those breaks trimmed. The content of <pre> only loses its tags. Entities are
 * decoded once at the very end, so an encoded "&lt;" can never be taken for a tag by the earlier
 * steps.
 */
#include "currency/HtmlBodyText.h"

#include <QHash>
#include <QRegularExpression>

namespace mirava {

namespace {

// Case-insensitive matching lets <BODY> and <Td> match. With dot-matches-everything, comments,
// scripts and <pre> blocks can span source lines.
QRegularExpression htmlPattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
}

// The part between <body> and </body>; the whole page when it has no body tag.
QString bodyOf(const QString& html) {
    static const QRegularExpression open = htmlPattern(QStringLiteral("<body\\b[^>]*>"));
    const QRegularExpressionMatch start = open.match(html);
    const qsizetype from = start.hasMatch() ? start.capturedEnd() : 0;
    // The search for </body starts after the opening tag. When there is no closing tag, mid(from,
    // -1) keeps everything to the end of the page.
    const qsizetype to = html.indexOf(QStringLiteral("</body"), from, Qt::CaseInsensitive);
    return html.mid(from, to < 0 ? -1 : to - from);
}

QString withoutHiddenParts(QString html) {
    // The lazy ".*?" ends each comment or script at its own first closing, so two scripts do not
    // swallow the text between them.
    static const QRegularExpression hidden =
        htmlPattern(QStringLiteral("<!--.*?-->|<script\\b.*?</script\\s*>|<style\\b.*?</style\\s*>"));
    return html.remove(hidden);
}

// Tags of flowing text: blanks fold, cells end with a tab, rows and blocks with a line break.
QString flowText(QString part) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression lineEnds = htmlPattern(
        QStringLiteral("<br\\b[^>]*>|</(tr|p|div|li|h[1-6]|table|thead|tbody|tfoot|ul|ol|dt|dd)\\s*>"));
    static const QRegularExpression cellEnds = htmlPattern(QStringLiteral("</t[dh]\\s*>"));
    // Blanks are folded first, so the source's own newlines become blanks. Only after that do tags
    // add the real "\n" and "\t"; in the other order, the breaks just added would be folded away.
    part.replace(blanks, QStringLiteral(" "));
    part.replace(lineEnds, QStringLiteral("\n"));
    // Worked through the steps: "<td>1</td> <td>2</td></tr>" becomes "<td>1\t <td>2\t\n", then
    // "1\t 2\t\n" once tags are removed, and "1\t2\n" after withoutBlanksAroundBreaks.
    part.replace(cellEnds, QStringLiteral("\t"));
    return part;
}

QString withoutTags(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return text.remove(tags);
}

QString decodedEntities(const QString& text) {
    static const QHash<QString, QString> named = {
        {QStringLiteral("nbsp"), QStringLiteral(" ")},   {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},     {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},  {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("Ccedil"), QStringLiteral("Ç")}, {QStringLiteral("ccedil"), QStringLiteral("ç")},
        {QStringLiteral("Ouml"), QStringLiteral("Ö")},   {QStringLiteral("ouml"), QStringLiteral("ö")},
        {QStringLiteral("Uuml"), QStringLiteral("Ü")},   {QStringLiteral("uuml"), QStringLiteral("ü")},
    };
    // Matches decimal codes of up to 7 digits, hex codes of up to 6 digits, and names made of
    // letters. Unknown names and code points of 0, above 0x10FFFF or in the surrogate range get an
    // empty replacement.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            bool ok = false;
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code)) {
                const char32_t character = code;
                replacement = QString::fromUcs4(&character, 1);
            }
        } else {
            replacement = named.value(name);
        }
        // `last` does not move on a skipped match, so "&bogus;" is copied unchanged with the next
        // stretch. "&#x41;" becomes "A".
        if (replacement.isEmpty())
            continue;
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += replacement;
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Blanks beside a cell's tab, a line break or the part's ends are only the page source's layout; the
// last cell of a row needs no separator.
QString withoutBlanksAroundBreaks(QString text) {
    static const QRegularExpression aroundTab(QStringLiteral(" *\\t *"));
    static const QRegularExpression aroundLineBreak(QStringLiteral("[ \\t]*\\n *"));
    static const QRegularExpression atEnds(QStringLiteral("^ +| +$"));
    text.replace(aroundTab, QStringLiteral("\t"));
    text.replace(aroundLineBreak, QStringLiteral("\n"));
    // Without the multiline option, ^ and $ mean the ends of the whole part, so only blanks at its
    // very start and end go.
    return text.remove(atEnds);
}

} // namespace

QString HtmlBodyText::of(const QString& html) {
    static const QRegularExpression pre = htmlPattern(QStringLiteral("<pre\\b[^>]*>(.*?)</pre\\s*>"));
    // Hidden parts are removed before <pre> is searched, so a <pre> inside a comment or script is
    // never kept.
    const QString body = withoutHiddenParts(bodyOf(html));
    QString text;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = pre.globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        text +=
            withoutBlanksAroundBreaks(withoutTags(flowText(body.mid(last, match.capturedStart() - last))));
        // The <pre> content keeps its blanks and newlines and is set on lines of its own.
        text += QLatin1Char('\n') + withoutTags(match.captured(1)) + QLatin1Char('\n');
        last = match.capturedEnd();
    }
    text += withoutBlanksAroundBreaks(withoutTags(flowText(body.mid(last))));
    return decodedEntities(text);
}

} // namespace mirava
