/*
 * Reads the spa's working parameters from the data environment into one SpaSettings value. read
 * takes each parameter by section and key with a default text. Flags are turned into booleans
 * through spaFlag, whole numbers through wholeNumber, and the VAT rate through a decimal parse.
 * rateNumber later reduces the rate type to the number passed with currency rate lookups.
 */
#include "spa/SpaSettings.h"

#include "data/DataEnvironment.h"

namespace mirava {

namespace {

// Only the text "1", after trimming, is true; "0", "yes" or "2" are all false. The default text is
// handed to readParam in the same form.
bool spaFlag(DataEnvironment& env, const char* section, const char* key, const char* defaultValue) {
    return env.readParam(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(defaultValue))
               .trimmed() == QLatin1String("1");
}

} // namespace

// For example, " 12 " gives 12, while "abc" or an empty text give 0.
int SpaSettings::wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

int SpaSettings::rateNumber() const {
    const QString type = rateType.trimmed();
    // digitValue gives -1 for a non-digit, so "KUR2" gives 2, and "KUR5", "KUR" and an empty type
    // all fall back to 3.
    const int digit = type.isEmpty() ? 0 : type.back().digitValue();
    return digit >= 1 && digit <= 4 ? digit : 3;
}

SpaSettings SpaSettings::read(DataEnvironment& env) {
    SpaSettings s;
    s.rateType = env.readParam("SPA", "Dovizli Fiyatta Kur Tipi", "KUR3");
    s.preparationMinutes =
        wholeNumber(env.readParam("Rezervasyon", QString::fromUtf8("Hazirlanma Süreci"), "10"));
    s.lockedHours = wholeNumber(env.readParam("Ajanda", "Degistirilemeyecek saat periodu", "4"));
    s.pastDaysLocked = spaFlag(env, "Ajanda", "Gecmis Gunlere Planlama Yapilamaz", "1");
    s.workingHoursFilter = spaFlag(env, "Rezervasyon", "Aktif Çalışma Günü ve Saat Aralığına Bak", "1");
    s.autoCaption = spaFlag(env, "Rezervasyon", "Bilgiyi Otomatik Olustur", "1");
    s.captionGuest = spaFlag(env, "Rezervasyon", "AdiSoyadi Goster", "1");
    s.captionMessage = spaFlag(env, "Rezervasyon", "Mesajı Goster", "1");
    s.captionService = spaFlag(env, "Rezervasyon", "Hizmeti Goster", "1");
    s.captionRoom = spaFlag(env, "Rezervasyon", "Yeri Goster", "1");
    s.captionStaff = spaFlag(env, "Rezervasyon", "Gorevliyi Goster", "1");
    s.postedLocked = spaFlag(env, "Ajanda", "Folyoya Islenmis Kayit Degistirilemez", "1");
    s.cancelNoteRequired = spaFlag(env, "Ajanda", "Iptal Aciklamasi Zorunlu", "1");
    s.oldEntriesLocked = spaFlag(env, "Ajanda", "Eski tarihli islemler degismesin", "1");
    s.cancelInsteadOfDelete = spaFlag(env, "Ajanda", "Silme Yerine İptal Yapılsın", "1");
    s.warnUnposted = spaFlag(env, "Ajanda", "Islem Folyoya Akatarilmamissa Uyar", "1");
    bool ok = false;
    // A comma decimal separator is accepted, so "18,5" reads as 18.5. Text that is no number gives
    // a rate of 0, not the default of 18.
    const double vat =
        env.readParam("Hotel", "SPA FAT KDV Oran", "18").trimmed().replace(',', '.').toDouble(&ok);
    s.vatRate = ok ? vat : 0;
    s.paidAmountReadOnly = spaFlag(env, "UyeRez", "Prim Tutar ReadOnly", "1");
    s.localAmountReadOnly = spaFlag(env, "UyeRez", "TL Tutar ReadOnly", "0");
    s.commissionEditable = spaFlag(env, "SPA", "Prim Elle Degisebilsin", "0");
    s.posCollects = spaFlag(env, "SPA", "Tahsilat pos programından yapılır", "0");
    return s;
}

} // namespace mirava
