#pragma once

#include <QString>

namespace mirava {

// Working parameters read once at start-up; screens and routines use these fields instead of
// reading the same keys on every call.
struct StartupParams {
    bool excelBackgroundColours = true;
    QString listOutputKind = QStringLiteral("0");
    bool menuByNetworkUser = false;
    bool boldStandardForms = false;
    bool traceParams = false;
    bool showReportSql = false;
    QString permissionDeniedText;
    bool keepParamsInMemory = true;
    int listSize = 1000;
    bool logActive = true;
    bool recordFormCaptions = false;
    bool trialBalanceAsDifference = false;
    bool protectReportScreen = true;
    int moneyDecimals = 2;
    int amountDecimals = 2;
    QString amountFormat = QStringLiteral("###,###.00");
    QString amountEditFormat = QStringLiteral("######.##");
    QString debitMark = QStringLiteral("B");
    QString creditMark = QStringLiteral("A");
    bool mdiMode = true;
    bool logLongSql = false;
    double longSqlSeconds = 3;
    bool boldLists = false;
    bool foreignKeyRepairScreen = false;
    int commandTimeoutSeconds = 300;
};

} // namespace mirava
