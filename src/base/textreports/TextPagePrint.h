#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace mirava {

class IMessageService;

// One printed line of a text report on a page printer.
struct PrintedLine {
    QString text;
    bool bold = false;

    bool operator==(const PrintedLine&) const = default;
};

// How the text is set on the page: the font and how many lines a portrait page holds.
struct TextPageStyle {
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 9;
    int linesPerPage = 75;
    bool fixedPitch = true;
};

// A text report printed on a page printer. The report's column titles are recognised by the rule
// of dashes under them: everything above is printed bold as the report's heading, the table in
// normal weight, and the totals from the first rule of "=" on in bold again. Once the titles are
// known, every page is numbered at its foot and the next one starts with the titles again.
class TextPagePrint {
public:
    using Page = QList<PrintedLine>;

    // Pages of at most `linesPerPage` lines above the page number.
    static QList<Page> paginate(const QStringList& lines, int linesPerPage);
    // A landscape page is shorter: it holds the portrait count × 210 / 297.
    static int linesPerPage(int portraitLines, bool landscape);
    // The question that offers the other orientation for the report's width (measured on its first
    // 16 lines); empty when the current one suits it.
    static QString orientationQuestion(const QStringList& lines, bool landscape, int fontSize,
                                       int widthLimit);
    // The line without the raw printer's commands (control characters, and an escape with the code
    // after it), which a page printer would print as boxes and stray letters.
    static QString visibleText(const QString& line);

    static void paint(QPagedPaintDevice& device, const QList<Page>& pages, const TextPageStyle& style);
    // Offers the other orientation when the width asks for it, then paints the pages.
    static void print(QPagedPaintDevice& device, const QStringList& lines, const TextPageStyle& style,
                      int widthLimit, IMessageService& messages);
};

} // namespace mirava
