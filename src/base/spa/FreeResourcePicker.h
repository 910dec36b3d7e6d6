#pragma once

#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TMiravaDB;

// "Uygun Seçenekler" of the booking detail screen: the services, rooms, staff and equipment that
// fit the row as it stands. A candidate must be linked (whatever UYGUN says) to each resource the row
// already has, must not be closed during [start, finish], must work at the start when the working
// filter is on, and a room, staff member or piece of equipment must not be taken by another live
// agenda row meeting the range. Staff count as taken as first or second staff.
class FreeResourcePicker {
public:
    struct Row {
        int id = 0;
        int serviceId = 0;
        int roomId = 0;
        int staffId = 0;
        int equipmentId = 0;
        QDateTime start;
        QDateTime finish;
    };
    struct Choice {
        int id = 0;
        QString name;
    };

    FreeResourcePicker(TMiravaDB& db, const SpaSettings& settings);

    std::optional<QVector<Choice>> services(const Row& row);
    std::optional<QVector<Choice>> rooms(const Row& row);
    std::optional<QVector<Choice>> staff(const Row& row);
    std::optional<QVector<Choice>> equipment(const Row& row);

    const QString& lastError() const { return m_lastError; }

    // KRGUN's number of a day: Sunday 1 … Saturday 7.
    static int dayNumber(const QDate& day);

private:
    struct Table;
    std::optional<QVector<Choice>> pick(const Table& table, const Row& row);

    TMiravaDB& m_db;
    SpaSettings m_settings;
    QString m_lastError;
};

} // namespace mirava
