/*
 * Runs the PDF command-line tools pdftotext and pdfinfo as child processes and turns what they
 * print into the text of a file or its page count for test assertions.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace mirava::test {

namespace {

// Yields an empty string when the program cannot start or does not finish within 30 seconds; only
// standard output is kept, errors are dropped.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString PdfText(const QString& path, int page) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // A page of 0 or less reads the whole document; a page N passes -f N -l N so only that one
    // page is extracted.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The output file "-" makes pdftotext write the text to standard output, where run() collects
    // it.
    arguments << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

int PdfPageCount(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Output such as "Pages:          3" gives 3; no such line, as when pdfinfo is missing or the
    // file is unreadable, gives -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace mirava::test
