/*
 * Checks AmountText and AmountInWords with table-driven cases, each traced with its amount so a
 * failing row can be found. AmountText rounds to the given decimals and writes the absolute value
 * with dots between thousands and a comma before the decimals. It tags the result (B) for
 * positive, (A) for negative and (-) for zero after rounding. AmountInWords spells lira and kuruş
 * in Turkish.
 */
#include "foundation/AmountText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace mirava {
namespace {

TEST(AmountTextTest, MarksTheSideOfTheRoundedAmount) {
    struct Case {
        double amount;
        int decimals;
        QString text;
    };
    // -0.001 and -0.4 round to zero and so get (-), not (A). 1.005 must give 1,01 although the
    // double is stored just below 1.005, and 999.999 carries into a new thousands group.
    const Case cases[] = {
        {1234.5, 2, QStringLiteral("1.234,50 (B)")},
        {0, 2, QStringLiteral("0,00 (-)")},
        {-12, 2, QStringLiteral("12,00 (A)")},
        {-0.001, 2, QStringLiteral("0,00 (-)")},
        {0.005, 2, QStringLiteral("0,01 (B)")},
        {1.005, 2, QStringLiteral("1,01 (B)")},
        {999.999, 2, QStringLiteral("1.000,00 (B)")},
        {12.5, 1, QStringLiteral("12,5 (B)")},
        {1234567.891, 0, QStringLiteral("1.234.568 (B)")},
        {-0.4, 0, QStringLiteral("0 (-)")},
        {-1234567.5, 3, QStringLiteral("1.234.567,500 (A)")},
        {999999999999.99, 2, QStringLiteral("999.999.999.999,99 (B)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(AmountText(c.amount, c.decimals), c.text);
    }
}

TEST(AmountTextTest, IgnoresTheDefaultLocale) {
    // The previous default is restored before the check, so the English locale lasts only for the
    // one call.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString text = AmountText(-1234.5, 2);
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("1.234,50 (A)"));
}

TEST(AmountInWordsTest, SpellsTheAmountInTurkish) {
    struct Case {
        double amount;
        QString words;
    };
    // Hundreds and thousands drop "bir" ("Yüz", "Bin", "Bin bir"), while millions and milliards
    // keep it ("Bir milyon"). Kuruş follow "TL-" and end in "KR", and they are left out when zero.
    const Case cases[] = {
        {0, QStringLiteral("Sıfır TL")},
        {1, QStringLiteral("Bir TL")},
        {2, QStringLiteral("İki TL")},
        {10, QStringLiteral("On TL")},
        {11, QStringLiteral("On bir TL")},
        {60.06, QStringLiteral("Altmış TL-altı KR")},
        {100, QStringLiteral("Yüz TL")},
        {101, QStringLiteral("Yüz bir TL")},
        {110, QStringLiteral("Yüz on TL")},
        {200, QStringLiteral("İki yüz TL")},
        {999, QStringLiteral("Dokuz yüz doksan dokuz TL")},
        {1000, QStringLiteral("Bin TL")},
        {1001, QStringLiteral("Bin bir TL")},
        {1100, QStringLiteral("Bin yüz TL")},
        {2000, QStringLiteral("İki bin TL")},
        {10000, QStringLiteral("On bin TL")},
        {11000, QStringLiteral("On bir bin TL")},
        {100000, QStringLiteral("Yüz bin TL")},
        {101000, QStringLiteral("Yüz bir bin TL")},
        {201001, QStringLiteral("İki yüz bir bin bir TL")},
        {1000000, QStringLiteral("Bir milyon TL")},
        {1000001, QStringLiteral("Bir milyon bir TL")},
        {1001000, QStringLiteral("Bir milyon bin TL")},
        {100000000, QStringLiteral("Yüz milyon TL")},
        {12345678, QStringLiteral("On iki milyon üç yüz kırk beş bin altı yüz yetmiş sekiz TL")},
        {987654321,
         QStringLiteral("Dokuz yüz seksen yedi milyon altı yüz elli dört bin üç yüz yirmi bir TL")},
        {1000000000, QStringLiteral("Bir milyar TL")},
        {1001001001, QStringLiteral("Bir milyar bir milyon bin bir TL")},
        {100100100100, QStringLiteral("Yüz milyar yüz milyon yüz bin yüz TL")},
        {999999999999.99, QStringLiteral("Dokuz yüz doksan dokuz milyar dokuz yüz doksan dokuz milyon dokuz "
                                         "yüz doksan dokuz bin dokuz yüz doksan dokuz TL-doksan dokuz KR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount));
        EXPECT_EQ(AmountInWords(c.amount), c.words);
    }
}

TEST(AmountInWordsTest, RoundsToWholeKurus) {
    struct Case {
        double amount;
        QString words;
    };
    // Amounts are rounded to whole kuruş first. So 0.004 leaves no kuruş, 0.285 becomes 29 kuruş,
    // 12.999 carries into 13 lira and 999.995 carries into 1000.
    const Case cases[] = {
        {1234.56, QStringLiteral("Bin iki yüz otuz dört TL-elli altı KR")},
        {0.05, QStringLiteral("Sıfır TL-beş KR")},
        {0.01, QStringLiteral("Sıfır TL-bir KR")},
        {0.1, QStringLiteral("Sıfır TL-on KR")},
        {0.004, QStringLiteral("Sıfır TL")},
        {0.285, QStringLiteral("Sıfır TL-yirmi dokuz KR")},
        {1.005, QStringLiteral("Bir TL-bir KR")},
        {12.999, QStringLiteral("On üç TL")},
        {999.995, QStringLiteral("Bin TL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount));
        EXPECT_EQ(AmountInWords(c.amount), c.words);
    }
}

TEST(AmountInWordsTest, NegativeAndOutOfRangeAmounts) {
    struct Case {
        double amount;
        QString words;
    };
    // "Eksi" appears only when the amount is not zero after rounding, so -0.001 gives "Sıfır TL".
    // Above the milliards everything is counted in trilyon, so 1e15 is "Bin trilyon" and 1e18 is
    // "Bir milyon trilyon".
    const Case cases[] = {
        {-10, QStringLiteral("Eksi on TL")},
        {-2.5, QStringLiteral("Eksi iki TL-elli KR")},
        {-0.001, QStringLiteral("Sıfır TL")},
        {1e12, QStringLiteral("Bir trilyon TL")},
        {2000000000000.5, QStringLiteral("İki trilyon TL-elli KR")},
        {1e15, QStringLiteral("Bin trilyon TL")},
        {1e18, QStringLiteral("Bir milyon trilyon TL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount));
        EXPECT_EQ(AmountInWords(c.amount), c.words);
    }
}

} // namespace
} // namespace mirava
