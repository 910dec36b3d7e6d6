#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>

namespace mirava {

class IMessageService;
class ReportDataset;

// What a text layout run needs of the program: who prints, the day, the report titles, the
// workstation's printing settings and a way to open the statement a layout carries. Kept apart
// from the data module so the layout rules run on their own.
struct TextReportContext {
    QString layoutName; // decides the list-only parts: the filter line and the count line
    QString userCode;
    QDate computerDate = QDate::currentDate();
    QDate workingDate = QDate::currentDate();
    QTime time = QTime::currentTime();
    QString title1;
    QString title2;
    QString heading;
    QString filterDescription;

    bool boldByFontField = false; // "FONT Alanina Göre Koyu Yaz"
    int boldOnCode = 71;
    int boldOffCode = 72;
    bool countLine = true; // "Listelenen Kismi Yazsin"

    // The query screen's condition, joined to every WHERE of a layout's statement.
    QString extraCondition;
    // The working date as the database's date literal, for "BUGUN" in a layout's statement.
    std::function<QString(const QDate&)> dateLiteral;
    // Gives the lines dataset of the statement that follows a ">>>>>>>>>>>>>>>" line; the text is
    // ready to run. Null when nothing could be read.
    std::function<std::shared_ptr<ReportDataset>(const QString& sql)> openStatement;

    IMessageService* messages = nullptr;

    bool isRecordLayout() const;
    bool isListOrQueryLayout() const;
};

} // namespace mirava
