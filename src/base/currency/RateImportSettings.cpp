/*
 * Reads from the working parameters which central bank the rates come from. For that bank it also
 * reads the addresses to fetch, whether to read XML, and where the values stand on the HTML page.
 * configuredBank picks the bank, and read takes a bank as an argument and fills one
 * RateImportSettings. Every value falls back to a built-in default when its parameter is absent.
 */
#include "currency/RateImportSettings.h"

#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"

namespace mirava {

namespace {
const QString kReadSection = QStringLiteral("Kur Oku");
} // namespace

// Only the exact text "0", which is also the default, selects Türkiye; any other stored value,
// such as "1", selects Northern Cyprus.
RateBank RateImportSettings::configuredBank(TFSDM& dm) {
    return dm.params().ReadParam(kReadSection, "Kurlar KKTC Merkez Bankasina Gore", "0") == QLatin1String("0")
               ? RateBank::Turkiye
               : RateBank::NorthernCyprus;
}

RateImportSettings RateImportSettings::read(TFSDM& dm, RateBank bank) {
    ParamStore& params = dm.params();
    RateImportSettings s;
    s.addresses.bank = bank;
    if (bank == RateBank::Turkiye) {
        s.addresses.baseUrl =
            params.ReadParam(kReadSection, "TCMB Gunluk Kur Ana Url", "https://www.tcmb.gov.tr/kurlar/");
        s.addresses.latestUrl = params.ReadParam(kReadSection, "TCMB Gunluk Kur Web Sayfasi",
                                                 "https://www.tcmb.gov.tr/kurlar/today.html");
        // Only an exact "1" turns XML reading on; any other stored text reads the HTML page.
        s.addresses.xml = params.ReadParam(kReadSection, "Kurlari XML Olarak Cek", "1") == QLatin1String("1");
    } else {
        s.addresses.baseUrl =
            params.ReadParam(kReadSection, "KKTCTCMB Gunluk Kur Web Sayfasi", "https://www.mb.gov.ct.tr");
        s.addresses.latestUrl = params.ReadParam(kReadSection, "KKTCTCMB Gunluk Kur Web Sayfa",
                                                 "https://www.mb.gov.ct.tr/kur/gunluk.xml");
        // The Northern Cyprus file is always read as XML, and no parameter changes that.
        s.addresses.xml = true;
    }
    const char* starts[] = {"Kur 1 Baslangic", "Kur 2 Baslangic", "Kur 3 Baslangic", "Kur 4 Baslangic"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int start = params.ReadParam("Kur Oku4", starts[i], QString::number(s.positions.start[i]))
                              .trimmed()
                              .toInt(&ok);
        // A value that is not a whole number, or is not above zero, keeps the default: " 0 "
        // parses but leaves start 45 in place.
        if (ok && start > 0)
            s.positions.start[i] = start;
    }
    bool ok = false;
    const int length =
        params.ReadParam("Kur Oku4", "Kur Karakter Sayisi", QString::number(s.positions.length))
            .trimmed()
            .toInt(&ok);
    // The same rule holds for the length: only a positive whole number replaces the default of 11.
    if (ok && length > 0)
        s.positions.length = length;
    return s;
}

} // namespace mirava
