#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mirava {

enum class RateBank { Turkiye, NorthernCyprus };

// Which file holds a central bank's rates for a day. The bank announces at 15:30 the rates valid from
// the next business day, so the rates for day D are in the file of the business day before D; before
// 15:30 today's rates are only on the latest-rates address. Holidays are not known here: a dated file
// that does not answer is the caller's to replace with the latest-rates address.
class RateFileChoice {
public:
    struct Inputs {
        RateBank bank = RateBank::Turkiye;
        QString baseUrl;   // the bank's folder of dated files
        QString latestUrl; // the bank's latest rates
        bool xml = true;   // Türkiye: the XML file instead of the HTML page
    };

    struct Result {
        QString url;
        QDate fileDay;       // the day whose announcement the file holds
        bool latest = false; // url is the latest-rates address
    };

    // now is the current date and time; at 15:30 sharp today's announcement counts as made.
    static Result forDay(const QDate& day, const QDateTime& now, const Inputs& inputs);
    // The latest-rates address as it is fetched (the XML form in XML mode).
    static QString latestAddress(const Inputs& inputs);
};

} // namespace mirava
