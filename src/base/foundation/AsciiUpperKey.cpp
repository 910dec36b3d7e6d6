#include "foundation/AsciiUpperKey.h"

namespace mirava {

namespace {

const QString turkishLetters = QStringLiteral("çÇşŞıİğĞüÜöÖ");
const QString asciiLetters = QStringLiteral("cCsSiIgGuUoO");

} // namespace

QString AsciiUpperKey(const QString& text) {
    QString key = text.trimmed();
    for (QChar& letter : key) {
        const qsizetype index = turkishLetters.indexOf(letter);
        if (index >= 0)
            letter = asciiLetters.at(index);
    }
    key.remove(u'&');
    // Only ASCII letters are left to fold, so the locale-free upper-casing cannot turn "i" into "İ".
    return key.toUpper();
}

} // namespace mirava
