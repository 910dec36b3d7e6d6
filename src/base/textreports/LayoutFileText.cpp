/*
 * Reads and writes layout text files as lines, decoding them as UTF-8 or, failing that, as the
 * Turkish Windows code page.
 */
#include "textreports/LayoutFileText.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace mirava {

QString LayoutFileText::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid UTF-8 sequence anywhere makes the whole file be decoded in the Turkish code
    // page.
    if (utf8.hasError()) {
        QStringDecoder turkish("windows-1254");
        text = turkish(bytes);
    }
    return text;
}

std::optional<QStringList> LayoutFileText::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = decode(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // One final line end is dropped, so "a\nb\n" reads as two lines; an empty file reads as one
    // empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

bool LayoutFileText::write(const QString& path, const QStringList& lines, QString* error) {
    // QSaveFile replaces the file only when commit succeeds.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write((lines.join(u'\n') + u'\n').toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace mirava
