/*
 * Turns printer-code groups in a layout line into the control characters they stand for. expand
 * finds each "<…>" group, removes its spaces, and passes the digits to Decode, which reads them
 * three at a time. The characters are inserted where the group stood, and the whole group is kept
 * as blanks after them. expand also reports whether any group was malformed.
 */
#include "textreports/PrinterCodes.h"

namespace mirava {

namespace {

// The characters of the complete three-digit codes at the start of `digits`; false when the
// group held anything else.
bool Decode(const QString& digits, QString& characters) {
    // Example: "027015" appends characters 27 and 15 and ends with at == 6, so it returns true.
    // "02701" appends 27, stops at 3 with two digits left over, and returns false.
    qsizetype at = 0;
    for (; at + 3 <= digits.size(); at += 3) {
        bool ok = false;
        const int code = digits.mid(at, 3).toInt(&ok);
        // toInt alone would accept a signed group such as "+27", so each of the three characters
        // must also be a digit. Codes above 255 are refused.
        if (!ok || !digits.at(at).isDigit() || !digits.at(at + 1).isDigit() || !digits.at(at + 2).isDigit() ||
            code > 255)
            return false;
        characters.append(QChar(code));
    }
    return at == digits.size();
}

} // namespace

QString PrinterCodes::expand(const QString& line, bool* malformed) {
    QString text = line;
    bool bad = false;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'<', from);
        // The loop ends at the first '<' that has no '>' after it. That '<' and the text after it
        // stay as they are.
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        QString digits = text.mid(open + 1, close - open - 1);
        digits.remove(u' ');
        QString characters;
        // Decode runs before `bad` is read, so a group's complete codes are kept even after an
        // earlier group was malformed.
        bad = !Decode(digits, characters) || bad;
        text.replace(open, close - open + 1, QString(close - open + 1, u' '));
        text.insert(open, characters);
        // The search resumes past the inserted characters, so a decoded '<' (code 60) is not read
        // as a new group. The blanks after it contain no '<'.
        from = open + characters.size();
    }
    if (malformed)
        *malformed = bad;
    return text;
}

QString PrinterCodes::message() {
    return QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı");
}

} // namespace mirava
