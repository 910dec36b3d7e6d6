/*
 * Reads the "Kur" section's parameters that shape imported rates, and gives the commission
 * percentage two ways. Each setting falls back to its default when it is absent or unreadable.
 */
#include "currency/RateTransferSettings.h"

#include "currency/RateNumber.h"
#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"

namespace mirava {

RateTransferSettings RateTransferSettings::read(TFSDM& dm) {
    ParamStore& params = dm.params();
    RateTransferSettings s;
    bool ok = false;
    const int decimals =
        params.ReadParam("Kur", "Yuvarlama Virgulden Sonraki Basamak Sayisi", "4").trimmed().toInt(&ok);
    // A value that is not a number, or lies outside 0 to 10, falls back to 4: "12" gives 4.
    s.decimals = ok && decimals >= 0 && decimals <= 10 ? decimals : 4;
    s.commissionText = params.ReadParam("Kur", "Doviz Kurları Alıs ve Satis Komisyon Oranı Yuzdesi", "3");
    // Any stored value other than "0" turns banknote commission on, while commissionIncluded below
    // needs an exact "1".
    s.commissionOnBanknotes =
        params.ReadParam("Kur", "Komisyon Uygulanacak Kur Efektif", "0") != QLatin1String("0");
    s.commissionIncluded = params.ReadParam("Kur", "Komisyon Dahil Orani Kullan", "1") == QLatin1String("1");
    s.kur3Column = params.ReadParam("Kur", "KUR3 Yerine Kullanılacak Kur Tipi", {}).trimmed();
    return s;
}

double RateTransferSettings::commissionPercent() const {
    // Read with RateNumber, so "2,5" and "2.5" both give 2.5.
    return RateNumber::parse(commissionText).value_or(3.0);
}

int RateTransferSettings::wholeCommissionPercent() const {
    bool ok = false;
    const int percent = commissionText.trimmed().toInt(&ok);
    return ok ? percent : 3;
}

} // namespace mirava
