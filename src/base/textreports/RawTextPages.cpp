#include "textreports/RawTextPages.h"

#include <QStringEncoder>

namespace mirava {

namespace {

const QChar kFormFeed(12);
const QChar kCondensed(15);

bool IsColumnRule(const QString& line) {
    return line.contains(QLatin1String("-- --")) || line.contains(QLatin1String("--  --"));
}

} // namespace

QStringList RawTextPages::paginate(const QStringList& lines, const QString& firstHeader,
                                   const QString& secondHeader, const RawPrintSettings& settings) {
    QStringList out = lines;
    if (out.isEmpty())
        out.append(QString());
    if (settings.condensed)
        out[0].append(kCondensed);
    QString header1 = firstHeader;
    QString header2 = secondHeader;
    if (header1.isEmpty() && header2.isEmpty()) {
        for (qsizetype i = 3; i < lines.size(); ++i) {
            if (IsColumnRule(lines[i])) {
                header1 = lines[i - 1];
                header2 = lines[i];
                break;
            }
        }
    }
    const int step = settings.linesPerPage - 1;
    // A page must hold more than the two repeated titles, or the pages would never end.
    if (step > 2) {
        // The page count runs over the printed lines, repeated titles included, so every page
        // after the first holds the titles and fills the same paper length.
        for (qsizetype i = step; i < out.size() - 1; i += step) {
            out[i].append(kFormFeed);
            out.insert(i + 1, header2);
            out.insert(i + 1, header1);
        }
    }
    if (settings.endFormFeed)
        out.append(QString(kFormFeed));
    return out;
}

QByteArray RawTextPages::encode(const QStringList& lines) {
    QStringEncoder dos("IBM857");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += dos(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace mirava
