#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace mirava {

class ParamStore;
class QueryResult;
class TMiravaDB;

// The membership a member card carries itself (type, period and hours on UYEKART), as the older
// desk check shows it.
struct CardMember {
    int id = 0;
    QString cardNumber;
    QString firstName;
    QString surname;
    QString entryMessage;    // GIRISMESAJ
    QString typeName;        // the card's membership type
    QString personType;      // UYEKISITIPI
    QDate start;             // UYEBAS, 01.01.2000 when empty
    QDate end;               // UYEBITIS, 01.01.2000 when empty
    QString fromHour;        // BASSAAT as HH:mm
    QString toHour;          // BITISSAAT as HH:mm
    double balance = 0;      // charges less payments over the whole account
    double extraBalance = 0; // extra sales less their payments
    int quota = 0;           // visits allowed in the period; 0 is no limit
    int visitsInPeriod = 0;  // days with a visit between start and end

    // The member's newest visit ("Önceki Geçiş Bilgileri"); lastVisitDate is invalid without one.
    QDate lastVisitDate;
    QDateTime lastVisitTime;
    QString lastVisitKey;
    QString lastVisitKind;
};

// A member chosen from the desk check's drop-down.
struct CardChoice {
    int id = 0;
    QString name; // "first name surname"
    QString cardNumber;
};

// What reading a card found: the member (none when the card is nobody's), a notice to show before
// going on (the period has ended) and a refusal that stops the check (the period's visits are used
// up).
struct CardReading {
    std::optional<CardMember> member;
    QString notice;
    QString refusal;
};

// The older desk check: it reads the membership kept on the member card, checks the period and its
// visit count and the key number, and records nothing. "Now" is the caller's; every read answers
// nothing, with lastError() set, when the database cannot be read.
class CardCheck {
public:
    enum class KeyDecision {
        Accepted,
        // The key box must be filled first (entries need a key number when the setting says so).
        NeedsKey,
        // A member inside holds that key: keyInUseText().
        InUse
    };

    CardCheck(TMiravaDB& db, ParamStore& params);

    // Every member card for the drop-down, by first name and surname.
    std::optional<QVector<CardChoice>> choices();
    std::optional<CardReading> read(const QString& cardNumber, const QDateTime& now);
    // The question to ask before finishing when the setting asks for payments and the member owes
    // on extra sales; empty when nothing is to be asked.
    QString paymentQuestion(const CardMember& member);
    // The key number as stored: its first 15 characters.
    static QString storedKey(const QString& keyNumber);
    std::optional<KeyDecision> checkKey(const QString& keyNumber, bool entering);

    static QString expiredText() { return QStringLiteral("Üyeliğiniz Bitmiştir ; Lütfen Yeniletiniz."); }
    static QString quotaText() {
        return QStringLiteral("Üyelik Süresi İçerisinde Geliş Sayınız Tükenmiştir !");
    }
    static QString keyInUseText() { return QStringLiteral("Bu Anahtar Kullanılmakta "); }

    const QString& lastError() const { return m_lastError; }

private:
    bool setting(const QString& key, const QString& fallback);
    bool readVisits(CardMember& member);
    bool run(const QString& sql, const QVariantList& params, QueryResult& rows);

    TMiravaDB& m_db;
    ParamStore& m_params;
    QString m_lastError;
};

} // namespace mirava
