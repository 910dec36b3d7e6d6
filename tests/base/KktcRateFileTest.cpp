/*
 * Checks KktcRateFile::fromXml, which turns an XML rate file into BankRate rows and reports the
 * file's own date and any error. kktcFile() builds one three-currency document around a chosen XML
 * declaration and pound name. The first test parses that document under three encodings and
 * expects the same result each time. The second cuts the document short to check the failure path.
 */
#include "currency/KktcRateFile.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

// The GBP entry pads its buying value with spaces and leaves both banknote fields empty or blank.
// This shows that values are trimmed and that blanks come back as empty strings.
QByteArray kktcFile(const QByteArray& declaration, const QByteArray& poundName) {
    return declaration +
           "<KKTCMB_Doviz_Kurlari>\n"
           "  <Kur_Tarihi>16/12/2026</Kur_Tarihi>\n"
           "  <Duyuru_No>2026/236</Duyuru_No>\n"
           "  <Gecerli_Tarih_Araligi>17/12/2026 - 17/12/2026</Gecerli_Tarih_Araligi>\n"
           "  <Resmi_Kurlar>\n"
           "    <Resmi_Kur>\n"
           "      <Birim>1</Birim><Sembol>USD</Sembol><Isim>ABD DOLARI</Isim>\n"
           "      <Doviz_Alis>42.50120</Doviz_Alis><Doviz_Satis>42.57780</Doviz_Satis>\n"
           "      <Efektif_Alis>42.47140</Efektif_Alis><Efektif_Satis>42.64170</Efektif_Satis>\n"
           "    </Resmi_Kur>\n"
           "    <Resmi_Kur>\n"
           "      <Birim>100</Birim><Sembol>JPY</Sembol><Isim>JAPON YENI</Isim>\n"
           "      <Doviz_Alis>27.33900</Doviz_Alis><Doviz_Satis>27.52020</Doviz_Satis>\n"
           "      <Efektif_Alis>27.14760</Efektif_Alis><Efektif_Satis>27.63070</Efektif_Satis>\n"
           "    </Resmi_Kur>\n"
           "    <Resmi_Kur>\n"
           "      <Birim>1</Birim><Sembol>GBP</Sembol><Isim>" +
           poundName +
           "</Isim>\n"
           "      <Doviz_Alis> 56.10230 </Doviz_Alis><Doviz_Satis>56.39510</Doviz_Satis>\n"
           "      <Efektif_Alis/><Efektif_Satis> </Efektif_Satis>\n"
           "    </Resmi_Kur>\n"
           "  </Resmi_Kurlar>\n"
           "</KKTCMB_Doviz_Kurlari>\n";
}

TEST(KktcRateFileTest, GivesEveryOfficialRateInFileOrderAndTheFilesDate) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Each case writes the same name in its declared encoding, so all three must give identical
    // rates.
    const Case cases[] = {
        {"UTF-8", kktcFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "İNGİLİZ STERLİNİ ğış")},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + kktcFile("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", "İNGİLİZ STERLİNİ ğış")},
        {"ISO-8859-9", kktcFile("<?xml version='1.0' encoding='ISO-8859-9'?>\n",
                                "\xDDNG\xDDL\xDDZ STERL\xDDN\xDD \xF0\xFD\xFE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        QDate fileDate;
        const QVector<BankRate> rates = KktcRateFile::fromXml(c.bytes, &error, &fileDate);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // The date comes from Kur_Tarihi, not from the validity range.
        EXPECT_EQ(fileDate, QDate(2026, 12, 16));
        ASSERT_EQ(rates.size(), 3);
        EXPECT_EQ(rates[0].code, "USD");
        EXPECT_EQ(rates[0].name, "ABD DOLARI");
        // Rates are kept as the file's text, not converted to numbers.
        EXPECT_EQ(rates[0].forexBuying, "42.50120");
        EXPECT_EQ(rates[0].forexSelling, "42.57780");
        EXPECT_EQ(rates[0].banknoteBuying, "42.47140");
        EXPECT_EQ(rates[0].banknoteSelling, "42.64170");
        EXPECT_EQ(rates[0].unit, 1);
        EXPECT_EQ(rates[1].code, "JPY");
        // The unit is read from Birim as a number, so the per-100 JPY quote keeps 100.
        EXPECT_EQ(rates[1].unit, 100);
        EXPECT_EQ(rates[2].code, "GBP");
        EXPECT_EQ(rates[2].name, "İNGİLİZ STERLİNİ ğış");
        EXPECT_EQ(rates[2].forexBuying, "56.10230");
        EXPECT_EQ(rates[2].banknoteBuying, "");
        EXPECT_EQ(rates[2].banknoteSelling, "");
    }
}

TEST(KktcRateFileTest, MalformedFileGivesNoRowsNoDateAndTheReason) {
    QString error;
    QDate fileDate(2000, 1, 1);
    // Keeping only the first 300 bytes leaves the document's elements unclosed.
    const QByteArray cut = kktcFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "STERLIN").left(300);
    EXPECT_TRUE(KktcRateFile::fromXml(cut, &error, &fileDate).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The date was set beforehand, so this shows that a failure resets it rather than leaving it
    // unchanged.
    EXPECT_FALSE(fileDate.isValid());
}

} // namespace
} // namespace mirava
