#pragma once

#include <QString>

namespace mirava {

class DataEnvironment;

// The working parameters the spa's booking rules read, read once per action so one decision never
// mixes two versions of the settings.
struct SpaSettings {
    QString rateType = QStringLiteral("KUR3"); // SPA / "Dovizli Fiyatta Kur Tipi"
    int preparationMinutes = 10;               // Rezervasyon / "Hazirlanma Süreci"
    int lockedHours = 4;                       // Ajanda / "Degistirilemeyecek saat periodu"
    bool pastDaysLocked = true;                // Ajanda / "Gecmis Gunlere Planlama Yapilamaz"
    bool workingHoursFilter = true; // Rezervasyon / "Aktif Çalışma Günü ve Saat Aralığına Bak"
    bool autoCaption = true;        // Rezervasyon / "Bilgiyi Otomatik Olustur"
    bool captionGuest = true;
    bool captionMessage = true;
    bool captionService = true;
    bool captionRoom = true;
    bool captionStaff = true;
    bool postedLocked = true;          // Ajanda / "Folyoya Islenmis Kayit Degistirilemez"
    bool cancelNoteRequired = true;    // Ajanda / "Iptal Aciklamasi Zorunlu"
    bool oldEntriesLocked = true;      // Ajanda / "Eski tarihli islemler degismesin"
    bool cancelInsteadOfDelete = true; // Ajanda / "Silme Yerine İptal Yapılsın"
    bool warnUnposted = true;          // Ajanda / "Islem Folyoya Akatarilmamissa Uyar"
    double vatRate = 18;               // Hotel / "SPA FAT KDV Oran"
    bool paidAmountReadOnly = true;    // UyeRez / "Prim Tutar ReadOnly"
    bool localAmountReadOnly = false;  // UyeRez / "TL Tutar ReadOnly"
    bool commissionEditable = false;   // SPA / "Prim Elle Degisebilsin"
    bool posCollects = false;          // SPA / "Tahsilat pos programından yapılır"

    static SpaSettings read(DataEnvironment& env);

    // The rate number of the rate type: its last character as a digit 1 to 4, 3 otherwise.
    int rateNumber() const;
    // A whole number parameter; anything that is not one counts as 0.
    static int wholeNumber(const QString& text);
};

} // namespace mirava
