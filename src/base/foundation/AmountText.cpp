/*
 * Spells account amounts for ledgers and receipts. AmountText builds one FormatFloat pattern of
 * three ';'-separated sections that share the same number pattern, each with its own quoted side
 * suffix. AmountInWords rounds to two decimals and spells the integer and kuruş digit strings
 * separately. IntegerWords cuts the integer digits into twelve-digit groups joined by "trilyon",
 * WordsBelowTrillion splits each group by milyar, milyon and bin, and WordsBelowThousand spells
 * what is below a thousand.
 */
#include "foundation/AmountText.h"

#include "foundation/FormatFloat.h"
#include "foundation/RoundedDecimal.h"

#include <QStringList>
#include <array>

namespace mirava {

namespace {

// Amounts from a trillion up are beyond what the program handles; repeating the top scale
// ("bin trilyon") still spells them correctly without a word list that never ends.
constexpr qsizetype trillionDigits = 12;

const std::array<QString, 10> ones{QString(),
                                   QStringLiteral("bir"),
                                   QStringLiteral("iki"),
                                   QStringLiteral("üç"),
                                   QStringLiteral("dört"),
                                   QStringLiteral("beş"),
                                   QStringLiteral("altı"),
                                   QStringLiteral("yedi"),
                                   QStringLiteral("sekiz"),
                                   QStringLiteral("dokuz")};
const std::array<QString, 10> tens{QString(),
                                   QStringLiteral("on"),
                                   QStringLiteral("yirmi"),
                                   QStringLiteral("otuz"),
                                   QStringLiteral("kırk"),
                                   QStringLiteral("elli"),
                                   QStringLiteral("altmış"),
                                   QStringLiteral("yetmiş"),
                                   QStringLiteral("seksen"),
                                   QStringLiteral("doksan")};

struct Scale {
    qint64 size;
    QString word;
};
const std::array<Scale, 3> scales{Scale{1'000'000'000, QStringLiteral("milyar")},
                                  Scale{1'000'000, QStringLiteral("milyon")},
                                  Scale{1'000, QStringLiteral("bin")}};

// Skips the empty entries at index 0 of the tables, so zero tens or ones add no word.
void AppendWord(QStringList& words, const QString& word) {
    if (!word.isEmpty())
        words.append(word);
}

// Turkish says "yüz", not "bir yüz".
QStringList WordsBelowThousand(int number) {
    // For example, 234 gives "iki yüz otuz dört", 100 gives "yüz", and 0 gives no words.
    QStringList words;
    const int hundreds = number / 100;
    if (hundreds > 1)
        words.append(ones.at(hundreds));
    if (hundreds > 0)
        words.append(QStringLiteral("yüz"));
    AppendWord(words, tens.at(number / 10 % 10));
    AppendWord(words, ones.at(number % 10));
    return words;
}

// Turkish says "bin", not "bir bin", but "bir milyon".
QStringList WordsBelowTrillion(qint64 number) {
    QStringList words;
    for (const Scale& scale : scales) {
        const int count = int(number / scale.size);
        number %= scale.size;
        if (count == 0)
            continue;
        // For example, 1234 gives "bin iki yüz otuz dört", while 1000000 gives "bir milyon".
        if (count > 1 || scale.size != 1'000)
            words += WordsBelowThousand(count);
        words.append(scale.word);
    }
    return words + WordsBelowThousand(int(number));
}

// Works on the digit text so that no amount a double can hold overflows an integer.
QStringList IntegerWords(QStringView digits) {
    if (digits.size() <= trillionDigits)
        return WordsBelowTrillion(digits.toLongLong());
    // For example, "1000000000000" gives "bir" plus "trilyon" and an empty lower group, which is
    // "bir trilyon". An all-zero upper group adds no "trilyon".
    QStringList words = IntegerWords(digits.first(digits.size() - trillionDigits));
    if (!words.isEmpty())
        words.append(QStringLiteral("trilyon"));
    return words + IntegerWords(digits.last(trillionDigits));
}

QString NumberWords(QStringView digits) {
    const QStringList words = IntegerWords(digits);
    // An integer part of 0 is spelled "sıfır", e.g. 0.50 gives "Sıfır TL-elli KR".
    return words.isEmpty() ? QStringLiteral("sıfır") : words.join(u' ');
}

// The locale-free QString::toUpper would give "Iki" for "iki".
QString CapitalizedTurkish(QString text) {
    if (!text.isEmpty())
        text[0] = text.at(0) == u'i' ? QChar(u'İ') : text.at(0).toUpper();
    return text;
}

} // namespace

QString AmountText(double amount, int decimals) {
    // For example, 2 decimals gives "#,##0.00" and 0 decimals gives "#,##0".
    const QString number =
        decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0') : QStringLiteral("#,##0");
    return FormatFloat(number + QStringLiteral("' (B)';") + number + QStringLiteral("' (A)';") + number +
                           QStringLiteral("' (-)'"),
                       amount);
}

QString AmountInWords(double amount) {
    const RoundedDecimal magnitude = RoundedDecimal::of(amount, 2);
    QString text = NumberWords(magnitude.integerDigits) + QStringLiteral(" TL");
    // The kuruş part is spelled only when it is not zero. For example, "05" gives "beş KR", since
    // its digits are read as a number.
    if (magnitude.fractionDigits != QStringLiteral("00"))
        text += u'-' + NumberWords(magnitude.fractionDigits) + QStringLiteral(" KR");
    // An amount that rounds to zero, such as -0.001, gets no "eksi".
    if (amount < 0 && !magnitude.isZero())
        text.prepend(QStringLiteral("eksi "));
    return CapitalizedTurkish(text);
}

} // namespace mirava
