/*
 * Checks RateFileChoice::forDay, which picks the rate file for a day from the day asked, the
 * current time and the bank's addresses. It reports back the address, the day the file is for, and
 * whether it is the latest-rates file. A day is served by the dated file of the business day
 * before it. A day asked on itself before 15:30 takes the latest file instead, and a day after
 * today takes its own dated file. latestAddress gives the latest address for the bank and mode.
 */
#include "currency/RateFileChoice.h"

#include <gtest/gtest.h>

namespace mirava {
namespace {

const QString kTcmbBase = QStringLiteral("https://www.tcmb.gov.tr/kurlar/");
const QString kTcmbLatest = QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.html");
const QString kKktcBase = QStringLiteral("https://www.mb.gov.ct.tr");
const QString kKktcLatest = QStringLiteral("https://www.mb.gov.ct.tr/kur/gunluk.xml");

// Builds the now value for a case; seconds default to zero so the 15:29:59 case can name them.
QDateTime choiceTime(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(RateFileChoiceTest, ChoosesTheFileOfTheBusinessDayBeforeTheDay) {
    // 14 December 2026 is a Monday.
    struct Case {
        const char* what;
        RateBank bank;
        QString base;
        bool xml;
        QDate day;
        QDateTime now;
        QString url;
        QDate fileDay;
        bool latest;
    };
    const RateBank tr = RateBank::Turkiye;
    const RateBank cy = RateBank::NorthernCyprus;
    // Saturday, Sunday and a Monday asked later all map to the Friday before, and from 15:30 on a
    // day asked on itself steps back too. The Türkiye dated path is a year-month folder of the
    // file day, so stepping back over the year's end lands in the previous December folder. Its
    // file is named day-month-year with .xml or .html by mode, and a base without a closing slash
    // gets one. The other bank uses a year folder and a day-month-year name, always .xml, and its
    // latest address is used as given.
    const Case cases[] = {
        {"Monday asked on Monday morning", tr, kTcmbBase, true, QDate(2026, 12, 14),
         choiceTime(2026, 12, 14, 10, 0), "https://www.tcmb.gov.tr/kurlar/today.xml", QDate(2026, 12, 14),
         true},
        {"Monday asked on Tuesday", tr, kTcmbBase, true, QDate(2026, 12, 14), choiceTime(2026, 12, 15, 9, 0),
         "https://www.tcmb.gov.tr/kurlar/202612/11122026.xml", QDate(2026, 12, 11), false},
        {"Sunday asked on Sunday", tr, kTcmbBase, true, QDate(2026, 12, 13), choiceTime(2026, 12, 13, 10, 0),
         "https://www.tcmb.gov.tr/kurlar/202612/11122026.xml", QDate(2026, 12, 11), false},
        {"Sunday asked later", tr, kTcmbBase, true, QDate(2026, 12, 13), choiceTime(2026, 12, 17, 10, 0),
         "https://www.tcmb.gov.tr/kurlar/202612/11122026.xml", QDate(2026, 12, 11), false},
        {"Saturday asked on Saturday morning", tr, kTcmbBase, true, QDate(2026, 12, 12),
         choiceTime(2026, 12, 12, 10, 0), "https://www.tcmb.gov.tr/kurlar/202612/11122026.xml",
         QDate(2026, 12, 11), false},
        {"Saturday asked on Saturday afternoon", tr, kTcmbBase, true, QDate(2026, 12, 12),
         choiceTime(2026, 12, 12, 16, 0), "https://www.tcmb.gov.tr/kurlar/202612/11122026.xml",
         QDate(2026, 12, 11), false},
        {"today after the announcement", tr, kTcmbBase, true, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 16, 0), "https://www.tcmb.gov.tr/kurlar/202612/16122026.xml",
         QDate(2026, 12, 16), false},
        {"today at the announcement", tr, kTcmbBase, true, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 15, 30), "https://www.tcmb.gov.tr/kurlar/202612/16122026.xml",
         QDate(2026, 12, 16), false},
        {"today just before the announcement", tr, kTcmbBase, true, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 15, 29, 59), "https://www.tcmb.gov.tr/kurlar/today.xml",
         QDate(2026, 12, 17), true},
        {"a past day across the year's end", tr, kTcmbBase, true, QDate(2027, 1, 1),
         choiceTime(2027, 1, 20, 9, 0), "https://www.tcmb.gov.tr/kurlar/202612/31122026.xml",
         QDate(2026, 12, 31), false},
        {"a future day is its own dated file", tr, kTcmbBase, true, QDate(2026, 12, 18),
         choiceTime(2026, 12, 17, 10, 0), "https://www.tcmb.gov.tr/kurlar/202612/18122026.xml",
         QDate(2026, 12, 18), false},
        {"the HTML page's dated name", tr, kTcmbBase, false, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 16, 0), "https://www.tcmb.gov.tr/kurlar/202612/16122026.html",
         QDate(2026, 12, 16), false},
        {"the HTML page's latest name", tr, kTcmbBase, false, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 8, 0), "https://www.tcmb.gov.tr/kurlar/today.html", QDate(2026, 12, 17),
         true},
        {"a base without its closing slash", tr, "https://www.tcmb.gov.tr/kurlar", true, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 16, 0), "https://www.tcmb.gov.tr/kurlar/202612/16122026.xml",
         QDate(2026, 12, 16), false},
        {"Northern Cyprus dated file", cy, kKktcBase, false, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 16, 0), "https://www.mb.gov.ct.tr/kur2026/kur16122026.xml",
         QDate(2026, 12, 16), false},
        {"Northern Cyprus base with a closing slash", cy, kKktcBase + "/", true, QDate(2026, 12, 14),
         choiceTime(2026, 12, 15, 9, 0), "https://www.mb.gov.ct.tr/kur2026/kur11122026.xml",
         QDate(2026, 12, 11), false},
        {"Northern Cyprus latest file", cy, kKktcBase, true, QDate(2026, 12, 17),
         choiceTime(2026, 12, 17, 9, 0), kKktcLatest, QDate(2026, 12, 17), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RateFileChoice::Inputs inputs;
        inputs.bank = c.bank;
        inputs.baseUrl = c.base;
        // The latest address follows the bank, so the Northern Cyprus cases get their own.
        inputs.latestUrl = c.bank == tr ? kTcmbLatest : kKktcLatest;
        inputs.xml = c.xml;
        const RateFileChoice::Result result = RateFileChoice::forDay(c.day, c.now, inputs);
        EXPECT_EQ(result.url, c.url);
        EXPECT_EQ(result.fileDay, c.fileDay);
        EXPECT_EQ(result.latest, c.latest);
    }
}

TEST(RateFileChoiceTest, LatestAddressTakesTheXmlNameOnlyInTurkiyesXmlMode) {
    // Inputs default to the Türkiye bank in XML mode, which is why setting only latestUrl gives
    // the .xml form.
    RateFileChoice::Inputs inputs;
    inputs.latestUrl = kTcmbLatest;
    EXPECT_EQ(RateFileChoice::latestAddress(inputs), "https://www.tcmb.gov.tr/kurlar/today.xml");
    // In page mode the latest address is returned as given.
    inputs.xml = false;
    EXPECT_EQ(RateFileChoice::latestAddress(inputs), kTcmbLatest);
    inputs.bank = RateBank::NorthernCyprus;
    inputs.latestUrl = kKktcLatest;
    inputs.xml = true;
    // For Northern Cyprus the latest address is not renamed even in XML mode.
    EXPECT_EQ(RateFileChoice::latestAddress(inputs), kKktcLatest);
}

} // namespace
} // namespace mirava
