#include "textreports/TextLineCount.h"

#include <QtMath>
#include <algorithm>

namespace mirava {

QString TextLineCount::message(int lineCount, int rawLinesPerPage) {
    // A page length the titles would fill counts every line as a page rather than dividing by zero.
    const int linesOfText = std::max(1, rawLinesPerPage - 2);
    const int pages = qRound(double(lineCount) / double(linesOfText));
    return "Satir Sayisi:" + QString::number(lineCount) + "  " + QStringLiteral("Yaklaşık Sayfa Sayısı:") +
           QString::number(pages);
}

} // namespace mirava
