#pragma once

#include "members/MemberKinds.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirava {

class TFSDM;
class TMiravaDB;

// The lists of the agenda's member panel: members, the members waiting for their services, one
// member's services and the products on sale. Searches fold Turkish letters and match "contains".
// Database failures raise their message.
class MemberPanel {
public:
    struct Member {
        int id = 0;
        QString firstName;
        QString surname;
        QString cardNumber;
        QString identityNumber;
        QString roomNumber;
        QString mobile;
        int waiting = 0; // rows still to be served, in the waiting list
    };
    struct Process {
        int id = 0;
        int serviceId = 0;
        int minutes = 0; // how long it lasts once placed on the planner
        QString serviceName;
        QString currency;
        double amount = 0; // DOVIZTUTAR
        double discountPercent = 0;
        double discountAmount = 0;
        QString billNumber;
        QDateTime billDate;
        QDateTime saleDate;
        QDateTime saleTime;
        QString staffName;
        QString roomName;
        QString equipmentName;
        QDateTime start;
        QDateTime finish;
        double localAmount = 0; // UCRET
        int durum = 0;
        bool billed() const { return !billNumber.trimmed().isEmpty(); }
    };
    struct Product {
        int id = 0;
        QString name;
        QString group;
        double price = 0;
        QString currency;
        double localPrice = 0;
        int minutes = 0;
        bool favourite = false;
        QString staffNames;
        QString roomNames;
        QString equipmentNames;
        QString packageNames;
    };
    enum Level { Pending, Reserved, Archive };

    explicit MemberPanel(TMiravaDB& db);

    // The members of the tab whose name, surname, identity or card number contains the search text;
    // every member of the tab when it is blank. By name.
    QVector<Member> members(MemberKinds::Tab tab, const QString& search);
    // Members with rows neither cancelled nor deleted that are still to be served or not yet billed,
    // with their count.
    QVector<Member> waitingList(const QString& search);
    static QString waitingCaption(int count) { return QStringLiteral("Bekleyen : %1").arg(count); }

    static QString removeQuestion() { return QStringLiteral("Üyeyi silmek istediğinizden emin misiniz ?"); }
    static QString inUseText() {
        return QStringLiteral("Üyenin hizmet, hesap, giriş veya üyelik kayıtları var; üye silinemez.");
    }
    static QString removeRightText() { return QStringLiteral("Üye silme yetkiniz yok!"); }
    // Deletes a member who has no services, account rows, entries or memberships, in one statement so
    // that another desk's sale cannot slip in between; raises inUseText() otherwise, and
    // removeRightText() without the member card's delete right.
    static void removeMember(TFSDM& dm, int memberId);

    static const QStringList& levelCaptions();
    // The member's live rows of the level, by id.
    QVector<Process> processes(int memberId, Level level);
    // INDORAN ÷ 100 × DOVIZTUTAR; 0 when the percent is not above 0.
    static double discountAmount(double percent, double amount);

    // "Hepsi", "Favori" and the groups of the services on sale.
    QStringList productCategories();
    // The products of the category whose name or group contains the search text, by name.
    QVector<Product> products(const QString& category, const QString& search);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
