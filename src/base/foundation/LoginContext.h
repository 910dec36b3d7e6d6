#pragma once

#include <QDate>
#include <QString>

namespace mirava {

// Who works at this workstation and under which settings; every rule reads it.
struct LoginContext {
    QString User;   // KODU of the logged-in user
    QString UserID; // USERID as text, as the older routines compare it
    int userId = 0;
    QString UserG; // group code: rights are looked up under it
    QString UserName;
    int authorityLevel = 0; // 0..7
    QString userTitle;
    QString userBranchCodes; // SKODU: the branches the user may see
    QString costCentres;
    int branchId = 0;
    QString branchCode;
    QString branchName;
    QString branchFilter = QStringLiteral(" 1=1 ");
    QString language = QStringLiteral("tr");
    int SecilenDonemID = 0;
    bool LogAktif = true;
    QString networkUser;
    QString computerName;
    QString ipAddress;
    QString localCurrency = QStringLiteral("TL");
    QString mainCurrency = QStringLiteral("TL");
    double mainCurrencyRate = 1.0;
    QDate workingDate = QDate::currentDate();
    QString userFolder;
    QString menuFile;
    QString companyConnectionString;
    QString lastMessage;

    bool foreignLanguage() const { return language.compare(QLatin1String("tr"), Qt::CaseInsensitive) != 0; }

    // Rows of the user's branch or of no branch; everything when no branch is set.
    void updateBranchFilter() {
        branchFilter = branchId != 0
                           ? QStringLiteral(" (SUBEID=0%1 OR SUBEID IS NULL OR SUBEID=0) ").arg(branchId)
                           : QStringLiteral(" 1=1 ");
    }
};

} // namespace mirava
