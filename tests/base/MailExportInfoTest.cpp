/*
 * Tests how MailExportInfo picks recipient, subject and sender from a report script's four values
 * and a MailExportSource. A script value of "." counts as unset; any other value, even empty, wins
 * over everything else. An unset recipient falls back to the first dataset address, then the
 * second, then the caller's; blank addresses are skipped. An unset subject is the standard subject
 * if one is given, or else "Mirava <report name> Çıktısı".
 */
#include "messaging/MailExportInfo.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

// Each row is a script (".": unset), a source, a standard subject and the four expected results.
// For example, "  " as the first address is skipped, so the second address is used.
TEST(MailExportInfoTest, TheScriptsValuesWinAndTheRestIsFilledIn) {
    const struct {
        const char* what;
        QStringList script; // recipient, subject, sender address, sender name
        MailExportSource source;
        QString standardSubject;
        QString recipient;
        QString subject;
        QString senderAddress;
        QString senderName;
    } cases[] = {
        {"nothing set: first dataset, built subject",
         {".", ".", ".", "."},
         {"Üye Listesi", "bir@example.test", "iki@example.test", "dm@example.test"},
         "",
         "bir@example.test",
         "Mirava Üye Listesi Çıktısı",
         "",
         ""},
        {"first dataset without address: the second's",
         {".", ".", ".", "."},
         {"F401", "  ", "iki@example.test", "dm@example.test"},
         "",
         "iki@example.test",
         "Mirava F401 Çıktısı",
         "",
         ""},
        {"no dataset address: the caller's",
         {".", ".", ".", "."},
         {"F401", "", "", "dm@example.test"},
         "",
         "dm@example.test",
         "Mirava F401 Çıktısı",
         "",
         ""},
        {"no address anywhere",
         {".", ".", ".", "."},
         {"F401", "", "", ""},
         "",
         "",
         "Mirava F401 Çıktısı",
         "",
         ""},
        {"the standard subject replaces the built one",
         {".", ".", ".", "."},
         {"F401", "bir@example.test", "", ""},
         "Aylık Rapor",
         "bir@example.test",
         "Aylık Rapor",
         "",
         ""},
        {"the script's values win over everything",
         {"script@example.test", "Kendi Konusu", "spa@example.test", "Spa Merkezi"},
         {"F401", "bir@example.test", "iki@example.test", "dm@example.test"},
         "Aylık Rapor",
         "script@example.test",
         "Kendi Konusu",
         "spa@example.test",
         "Spa Merkezi"},
        {"an empty script subject is a subject",
         {".", "", ".", "."},
         {"F401", "", "", ""},
         "Aylık Rapor",
         "",
         "",
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailExportInfo info;
        // The script values go in the same order as the field comment above: recipient, subject,
        // sender address, sender name.
        info.SetMailExportInfo(c.script[0], c.script[1], c.script[2], c.script[3]);
        EXPECT_EQ(info.recipient(c.source), c.recipient);
        EXPECT_EQ(info.subject(c.source.reportName, c.standardSubject), c.subject);
        EXPECT_EQ(info.senderAddress(), c.senderAddress);
        EXPECT_EQ(info.senderName(), c.senderName);
    }
}

// reset() returns recipient, subject and sender to their fallbacks, while the body set before it
// is kept.
TEST(MailExportInfoTest, BodyIsTheScriptsTextAndResetForgetsTheAddressingOnly) {
    MailExportInfo info;
    EXPECT_EQ(info.body(), "");
    info.setBody("Raporunuz ektedir.");
    info.SetMailExportInfo("script@example.test", "Konu", "spa@example.test", "Spa");
    info.reset();
    const MailExportSource source{"F401", "bir@example.test", "", ""};
    EXPECT_EQ(info.recipient(source), "bir@example.test");
    EXPECT_EQ(info.subject("F401", ""), "Mirava F401 Çıktısı");
    EXPECT_EQ(info.senderAddress(), "");
    EXPECT_EQ(info.senderName(), "");
    EXPECT_EQ(info.body(), "Raporunuz ektedir.");
}

} // namespace
} // namespace mirava
