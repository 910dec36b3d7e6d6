/*
 * Reads one membership type's entry windows from KRUYEGIRIS_IZIN and formats them for the type's
 * card. read() parses the rows with the same EntryWindow helpers the desk uses. describe() builds
 * one line per window from shortDayName, the hours and the valid-from date.
 */
#include "entry/TypeWindows.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

#include <QStringList>

namespace mirava {

TypeWindows::TypeWindows(TMiravaDB& db) : m_db(db) {}

std::optional<QVector<EntryWindow>> TypeWindows::read(int typeId) {
    QueryResult rows;
    QSqlError error;
    // Rows come ordered by valid-from date, with the id breaking ties; a failure sets lastError()
    // and returns nothing, and success clears it.
    if (!m_db.run(
            QStringLiteral("SELECT ID, TARIH, GUNLER, BSAAT, SSAAT FROM KRUYEGIRIS_IZIN WHERE UTIPIID = ? "
                           "ORDER BY TARIH, ID"),
            {typeId}, &rows, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    m_lastError.clear();
    QVector<EntryWindow> windows;
    for (int row = 0; row < rows.rowCount(); ++row) {
        EntryWindow window;
        window.id = rows.value(row, "ID").toInt();
        window.validFrom = QueryResult::toDate(rows.value(row, "TARIH"));
        window.days = EntryWindow::parseDays(rows.value(row, "GUNLER").toString());
        window.start = EntryWindow::parseTime(rows.value(row, "BSAAT").toString());
        window.end = EntryWindow::parseTime(rows.value(row, "SSAAT").toString());
        windows.append(window);
    }
    return windows;
}

QString TypeWindows::shortDayName(int day) {
    // The array index is the weekday digit from EntryWindow::parseDays; any other number gives an
    // empty name.
    static const char* const names[] = {"Pzt", "Sal", "Çar", "Per", "Cum", "C.Tesi", "Paz"};
    return day >= 0 && day < 7 ? QString::fromUtf8(names[day]) : QString();
}

// Days {0, 1} with 06:00 to 12:00 and no valid-from date give "Pzt, Sal 06:00-12:00"; an invalid
// time prints as an empty string, so only the dash remains.
QString TypeWindows::describe(const EntryWindow& window) {
    QStringList days;
    for (int day : window.days)
        days.append(shortDayName(day));
    QString text = days.isEmpty() ? QStringLiteral("Seçilmedi") : days.join(QStringLiteral(", "));
    text += QStringLiteral(" %1-%2").arg(window.start.toString(QStringLiteral("HH:mm")),
                                         window.end.toString(QStringLiteral("HH:mm")));
    if (window.validFrom.isValid())
        text +=
            QStringLiteral(" (%1 tarihinden)").arg(window.validFrom.toString(QStringLiteral("dd.MM.yyyy")));
    return text;
}

} // namespace mirava
