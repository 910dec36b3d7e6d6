/*
 * Works out which file holds a central bank's rates for a day. It first finds the file day: one
 * day back once that day's announcement is made or the day is past, then moved from a weekend back
 * to Friday. It then decides whether only the latest-rates address can hold that file day, and
 * otherwise builds the dated address under the bank's base URL.
 */
#include "currency/RateFileChoice.h"

#include <QTime>

namespace mirava {

namespace {

const QTime kAnnouncementTime(15, 30);

// Türkiye's XML mode names every address with ".xml" where the HTML page has ".html".
QString inTurkiyeMode(QString url, const RateFileChoice::Inputs& inputs) {
    if (inputs.bank == RateBank::Turkiye && inputs.xml)
        url.replace(QStringLiteral(".html"), QStringLiteral(".xml"));
    return url;
}

QString underBase(const QString& baseUrl, const QString& path) {
    QString base = baseUrl.trimmed();
    // Trailing slashes are dropped, so "base" and "base/" both give one slash before the path.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + path;
}

QString datedAddress(const QDate& fileDay, const RateFileChoice::Inputs& inputs) {
    // Northern Cyprus gives base + "/kur" + yyyy + "/kur" + ddMMyyyy + ".xml". Türkiye gives base
    // + "/" + yyyyMM + "/" + ddMMyyyy + ".html", switched to ".xml" in XML mode.
    if (inputs.bank == RateBank::NorthernCyprus)
        return underBase(inputs.baseUrl, QStringLiteral("kur%1/kur%2.xml")
                                             .arg(fileDay.toString(QStringLiteral("yyyy")),
                                                  fileDay.toString(QStringLiteral("ddMMyyyy"))));
    return inTurkiyeMode(underBase(inputs.baseUrl, QStringLiteral("%1/%2.html")
                                                       .arg(fileDay.toString(QStringLiteral("yyyyMM")),
                                                            fileDay.toString(QStringLiteral("ddMMyyyy")))),
                         inputs);
}

} // namespace

RateFileChoice::Result RateFileChoice::forDay(const QDate& day, const QDateTime& now, const Inputs& inputs) {
    const QDate today = now.date();
    const bool announced = now.time() >= kAnnouncementTime;
    Result result;
    // Example: a Monday asked for at 16:00 that Monday is announced, so it goes back to Sunday and
    // then two more days to Friday. A day after today keeps the day itself.
    result.fileDay = (day == today && announced) || day < today ? day.addDays(-1) : day;
    if (result.fileDay.dayOfWeek() == Qt::Saturday)
        result.fileDay = result.fileDay.addDays(-1);
    else if (result.fileDay.dayOfWeek() == Qt::Sunday)
        result.fileDay = result.fileDay.addDays(-2);
    // The address is the latest one only when the file day is today and 15:30 has not come, for
    // example today asked for at 10:00.
    result.latest = result.fileDay == today && !announced;
    result.url = result.latest ? latestAddress(inputs) : datedAddress(result.fileDay, inputs);
    return result;
}

QString RateFileChoice::latestAddress(const Inputs& inputs) {
    return inTurkiyeMode(inputs.latestUrl, inputs);
}

} // namespace mirava
