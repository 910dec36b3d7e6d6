#pragma once

#include <QString>
#include <QVariant>

namespace mirava {

// What a report run knows of the program: the values of the "Mirava" script functions and the
// mail export settings a template's script may change.
struct ReportEnvironment {
    QString user;     // the variable "USER"
    QString userName; // for "YetkiliAdi", "Yetkili", "Yetkili2"
    int userId = 0;
    int branchId = 0;
    int recordId = 0;
    QVariant periodYear;
    QVariant periodMonth;
    QVariant periodCompanyId;
    // Relative picture files of templates are read from here (the data folder).
    QString folder;

    // Set by the script's SetMailExportInfo; "." means not set.
    QString mailRecipient = QStringLiteral(".");
    QString mailSubject = QStringLiteral(".");
    QString mailSender = QStringLiteral(".");
    QString mailSenderName = QStringLiteral(".");
};

} // namespace mirava
