#pragma once

#include "spa/MemberPanel.h"

#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TMiravaDB;

// "Hızlı Satış": finding or adding the member a quick sale is for. Database failures and refusals
// raise their message.
class QuickMember {
public:
    struct Input {
        QString cardNumber;
        QString firstName;
        QString surname;
        QString roomNumber;
        QString phone;
        QString note;
        QString nationality;
        QString agency;
        QString gender;
    };
    enum class HotelAbsence { HideRoomFields, Close };

    explicit QuickMember(TMiravaDB& db);

    // Without a hotel connection the room fields are hidden, unless the point-of-sale program collects
    // or the services go to the folio: those need the hotel, and the dialog closes with noHotelText().
    static HotelAbsence withoutHotel(bool posCollects, bool sendsToFolio);
    static QString noHotelText() {
        return QStringLiteral("Lütfen daha önce Kurulum menüsünden Otel Veritabanınızı seçin!");
    }
    static QString candidatesCaption() { return QStringLiteral("Bulunan Kayıtlı Üyeler"); }
    // The first missing required field's message; empty when all are given.
    static QString requiredRefusal(const Input& input);
    // The card counter after a proposal clashed, from the highest numeric card number in use.
    static int counterAfterClash(qint64 highestCard);

    // A card number no member has: 100000 + the next card counter value.
    QString proposeCardNumber();
    // Members whose card, telephone, first name and surname contain what was typed in each (the
    // blank ones left out); nobody when nothing was typed.
    QVector<MemberPanel::Member> candidates(const Input& input);
    // The member with exactly this card number, or else with exactly this telephone, name and surname.
    std::optional<int> findExact(const Input& input);
    // The member of the sale: the chosen one, one found exactly, or a new spa customer; the note goes
    // to his card. One transaction.
    int save(const Input& input, int chosenMemberId = 0);

private:
    bool cardTaken(const QString& card);
    qint64 highestNumericCard();

    TMiravaDB& m_db;
};

} // namespace mirava
