#pragma once

#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace mirava {

class TMiravaDB;

// The booking detail screen ("Üye Rezervasyon") without its widgets: the save checks in their order,
// the delete checks, and what choosing a member, service, currency, amount or payment kind fills in.
// The time and resources of a row are written through BookingPlacer, which refuses a staff member,
// piece of equipment or closed room taken by another live entry.
class BookingDetailRules {
public:
    struct SaveContext {
        QDate today;
        bool invoiceScreenOpen = false;
        bool mayChangePast = true; // digit "3" of the right "Eski tarihli islemler degismesin"
    };
    struct NewRow {
        QString odemes = QStringLiteral("Oda Kredi");
        int type = 0;
        int durum = 0;
        int labelColor = 65535;
    };
    struct Payment {
        int odenmez = 0;
        double odeme = 0;
    };

    BookingDetailRules(TMiravaDB& db, const SpaSettings& settings);

    // Save checks 1 to 4: the first refusal's text, empty when the row may be saved.
    QString saveRefusal(const QVariant& storedFolyoCounter, int durum, const QString& cancelNote,
                        const QDateTime& start, const SaveContext& context) const;
    // START and FINISH from the screen's date and times; both invalid without a date after 2000.
    static std::pair<QDateTime, QDateTime> range(const QDate& date, const QTime& start, const QTime& end);
    // The question to ask before saving a row whose room another live entry meets; empty when none.
    // Nothing, with lastError(), when the database cannot be read.
    std::optional<QString> roomQuestion(int rowId, int roomId, const QDateTime& start,
                                        const QDateTime& finish);
    // Whether saving asks unpostedQuestion: a room number and no folio line yet.
    bool asksUnposted(int kno, const QVariant& folyoCounter) const;
    QString deleteRefusal(const QDateTime& start, const QVariant& folyoCounter, const QVariant& billed,
                          const QDate& today) const;

    static QString memberName(const QString& first, const QString& last) { return first + u' ' + last; }
    static QString serviceCurrency(const QString& doviz) { return doviz.trimmed().isEmpty() ? "TL" : doviz; }
    // A rate of 0 (none known) counts as 1.
    static double rate(double value) { return value == 0 ? 1 : value; }
    // The member's price in the chosen currency: the list price less his discount, converted.
    static double priceIn(double listPrice, double discountPercent, double serviceRate, double chosenRate);
    static double localAmount(double currencyRate, double currencyAmount) {
        return rate(currencyRate) * currencyAmount;
    }
    // The commission of a local amount; refused (MiravaError) on a row posted to the hotel.
    static double commission(const QVariant& folyoCounter, double ucret, double cost, double percent,
                             double fixed);
    // DOVIZTUTAR after UCRET was typed: changed only when it differs by more than 0.01.
    static double currencyAmountAfter(double ucret, double currencyRate, double currencyAmount);
    static Payment payment(const QString& odemes, double ucret);
    // VAT inside an amount at v percent, rounded to hundredths with halves to the even digit.
    static double vat(double ucret, double percent);
    static QString remainderText(double remainder);

    static QString postedText() { return QStringLiteral("Folyoya İşlenmiş Kayıt Değiştirilemez."); }
    static QString cancelNoteText() { return QStringLiteral("İptal Açıklaması Zorunludur !"); }
    static QString oldEntryText() {
        return QStringLiteral("Konfigurasyona gore eski tarihli islemler degisemez");
    }
    static QString noRightText() { return QStringLiteral("Eski tarihli islemleri degistirme yetkiniz yok!"); }
    static QString stoppedText() { return QStringLiteral("İşlem durduruldu."); }
    static QString questionTitle() { return QStringLiteral("Rezervasyon İşlemleri"); }
    static QString unpostedQuestion() {
        return QStringLiteral("İşlem Folyoya Aktarılmamış ! Emin misiniz ?");
    }
    static QString oldDeleteText() {
        return QStringLiteral("Konfigurasyna gore eski tarihli islemler degisemez");
    }
    static QString cancelInsteadText() {
        return QStringLiteral("Konfigurasyona Gore Silme Yerine İptal Yapabilirsiniz.");
    }
    static QString postedDeleteText() { return QStringLiteral("Folyoya İşlenmiş Kayıt Silinemez !"); }
    static QString billedDeleteText() { return QStringLiteral("Adisyon Var  Kayıt Silinemez !"); }

    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    SpaSettings m_settings;
    QString m_lastError;
};

} // namespace mirava
