/*
 * Checks that AsciiUpperKey folds Turkish letters to plain ASCII capitals, drops every '&' and
 * trims outer whitespace. It keeps inner spaces, digits and hyphens, and returns a null string for
 * a null one.
 */
#include "foundation/AsciiUpperKey.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

TEST(AsciiUpperKeyTest, FoldsTurkishTextToOneSearchKey) {
    struct Case {
        QString text;
        QString key;
    };
    // "& x" gives " X" and "Ödeme & Tahsilat" keeps two spaces, so the '&' is removed after the
    // trimming.
    const Case cases[] = {
        {QStringLiteral("şule"), QStringLiteral("SULE")},
        {QStringLiteral("ŞULE"), QStringLiteral("SULE")},
        {QStringLiteral("istanbul"), QStringLiteral("ISTANBUL")},
        {QStringLiteral("İSTANBUL"), QStringLiteral("ISTANBUL")},
        {QStringLiteral("ılgaz"), QStringLiteral("ILGAZ")},
        {QStringLiteral("çÇşŞıİğĞüÜöÖ"), QStringLiteral("CCSSIIGGUUOO")},
        {QStringLiteral("Ödeme & Tahsilat"), QStringLiteral("ODEME  TAHSILAT")},
        {QStringLiteral("  Gül Öztürk \t"), QStringLiteral("GUL OZTURK")},
        {QStringLiteral("&Kaydet&"), QStringLiteral("KAYDET")},
        {QStringLiteral("& x"), QStringLiteral(" X")},
        {QStringLiteral("Oda 12-B"), QStringLiteral("ODA 12-B")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(AsciiUpperKey(c.text), c.key);
    }
}

} // namespace
} // namespace mirava
