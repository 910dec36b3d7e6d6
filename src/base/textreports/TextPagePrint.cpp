/*
 * Splits a text report's lines into pages and paints them on a paged device. print settles the
 * orientation first, asking the user when the width calls for it, since both the page's line count
 * and the device's height follow it. paginate feeds each line with the one before it to a
 * Paginator, which learns the column titles from the first dash rule, switches bold on and off,
 * and repeats the titles after each break. paint then draws every page at one line height.
 */
#include "textreports/TextPagePrint.h"

#include "foundation/IMessageService.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace mirava {

namespace {

const QString kPageRule = QStringLiteral(" ___________");
// The footer is a blank line, the rule and the page number; it comes below the page's capacity,
// not within it.
constexpr int kFooterLines = 3;
constexpr int kBlankLinesAtTop = 3;
constexpr int kMeasuredLines = 16;
// A printer command: the escape and the one code after it, such as bold on and off.
constexpr QChar kEscape = QChar(27);

// A line of blanks and at least one `mark`, such as the rule under the column titles.
bool isRuleOf(const QString& line, QChar mark) {
    bool marked = false;
    for (const QChar c : line) {
        if (c == mark)
            marked = true;
        else if (c != u' ')
            return false;
    }
    // An empty or all-blank line has no mark and so is no rule; "  -- -" is a rule of '-'.
    return marked;
}

class Paginator {
public:
    explicit Paginator(int linesPerPage) : m_capacity(std::max(1, linesPerPage)) {}

    // `previous` is the line before `line`, empty for the first one; at the first dash rule it
    // becomes the bold title row of the repeated header. Lines are bold until that rule, normal
    // from it on, and bold again from the first '=' rule, which itself prints bold.
    void add(const QString& line, const QString& previous) {
        if (!m_headerKnown && isRuleOf(line, u'-')) {
            m_headerKnown = true;
            m_bold = false;
            m_header = {{TextPagePrint::visibleText(previous), true},
                        {TextPagePrint::visibleText(line), false}};
        } else if (m_headerKnown && isRuleOf(line, u'=')) {
            m_bold = true;
        }
        // The break is checked before appending, so a page never holds more than m_capacity lines;
        // a continuation page starts with 5 of them taken by the blanks and the header.
        if (m_page.size() >= m_capacity)
            nextPage();
        m_page.append({TextPagePrint::visibleText(line), m_bold});
    }

    QList<TextPagePrint::Page> finish() {
        if (m_headerKnown) {
            // Padding the last page to its capacity puts its page number on the same row as on the
            // full pages.
            while (m_page.size() < m_capacity)
                m_page.append(PrintedLine{});
            addFooter();
        }
        // The last page is kept even when it is empty, so a report with no lines still gives one
        // page.
        m_pages.append(m_page);
        return m_pages;
    }

private:
    // Before the titles are known, a break adds no footer and no repeated header, but those pages
    // still count toward later page numbers.
    void nextPage() {
        if (m_headerKnown)
            addFooter();
        m_pages.append(m_page);
        m_page.clear();
        if (!m_headerKnown)
            return;
        for (int i = 0; i < kBlankLinesAtTop; ++i)
            m_page.append(PrintedLine{});
        m_page.append(m_header);
    }

    void addFooter() {
        m_page.append(PrintedLine{});
        m_page.append({kPageRule, true});
        // The page is not appended yet, so m_pages.size() + 1 is its own number: the first page
        // reads 1.
        m_page.append({QStringLiteral(" Sayfa : %1 ").arg(m_pages.size() + 1), false});
    }

    const int m_capacity;
    bool m_bold = true;
    bool m_headerKnown = false;
    TextPagePrint::Page m_header;
    TextPagePrint::Page m_page;
    QList<TextPagePrint::Page> m_pages;
};

} // namespace

QList<TextPagePrint::Page> TextPagePrint::paginate(const QStringList& lines, int linesPerPage) {
    Paginator paginator(linesPerPage);
    for (qsizetype i = 0; i < lines.size(); ++i)
        paginator.add(lines[i], i > 0 ? lines[i - 1] : QString());
    return paginator.finish();
}

int TextPagePrint::linesPerPage(int portraitLines, bool landscape) {
    // Integer division rounds down: 75 portrait lines give 75 × 210 / 297 = 53.
    return landscape ? portraitLines * 210 / 297 : portraitLines;
}

QString TextPagePrint::orientationQuestion(const QStringList& lines, bool landscape, int fontSize,
                                           int widthLimit) {
    // Width is counted on the raw lines, printer commands included. With a limit of 105, a
    // portrait report 120 wide is offered landscape, a landscape one 90 wide in font 9 is offered
    // portrait, and a width of exactly 105 asks nothing.
    qsizetype width = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), kMeasuredLines); ++i)
        width = std::max(width, lines[i].size());
    if (!landscape && width > widthLimit)
        return QString::number(width) + " : " +
               QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?");
    if (landscape && width < widthLimit && fontSize < 10)
        return QString::number(width) + " : " +
               QStringLiteral("Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? ");
    return {};
}

QString TextPagePrint::visibleText(const QString& line) {
    QString text;
    text.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // An escape drops itself and the character after it; any other code below 32, tabs
        // included, is dropped on its own.
        if (line[i] == kEscape)
            ++i;
        else if (line[i].unicode() >= 32)
            text.append(line[i]);
    }
    return text;
}

void TextPagePrint::paint(QPagedPaintDevice& device, const QList<Page>& pages, const TextPageStyle& style) {
    QFont normal(style.fontName);
    normal.setPointSizeF(style.fontSize);
    if (style.fixedPitch) {
        normal.setFixedPitch(true);
        normal.setStyleHint(QFont::TypeWriter);
    }
    QFont bold = normal;
    bold.setBold(true);
    // rows starts at 1, so an empty page list never divides by zero; a device 1000 units high with
    // 80-line pages gets at most 12.5 units a line.
    qsizetype rows = 1;
    for (const Page& page : pages)
        rows = std::max(rows, page.size());
    const QFontMetricsF metrics(normal, &device);
    // A page that would run off the paper at the font's own spacing is set closer instead.
    const qreal lineHeight = std::min(metrics.lineSpacing(), qreal(device.height()) / qreal(rows));
    QPainter painter(&device);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        for (qsizetype row = 0; row < pages[p].size(); ++row) {
            const PrintedLine& line = pages[p][row];
            // A blank line draws nothing but still keeps its row.
            if (line.text.isEmpty())
                continue;
            painter.setFont(line.bold ? bold : normal);
            painter.drawText(QPointF(0, row * lineHeight + metrics.ascent()), line.text);
        }
    }
}

void TextPagePrint::print(QPagedPaintDevice& device, const QStringList& lines, const TextPageStyle& style,
                          int widthLimit, IMessageService& messages) {
    bool landscape = device.pageLayout().orientation() == QPageLayout::Landscape;
    const QString question = orientationQuestion(lines, landscape, style.fontSize, widthLimit);
    // The orientation is switched before paginating, so the line count and the device height
    // follow the new one.
    if (!question.isEmpty() && messages.confirm(question)) {
        landscape = !landscape;
        device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    paint(device, paginate(lines, linesPerPage(style.linesPerPage, landscape)), style);
}

} // namespace mirava
