#pragma once

#include "spa/AgendaResource.h"

#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// The general places the agenda offers and the resource columns of one of them. A database that
// cannot be read raises its message.
class AgendaResources {
public:
    struct Place {
        int id = 0;
        QString name;
    };
    struct Column {
        AgendaResource resource;
        QString name;
    };

    explicit AgendaResources(TMiravaDB& db);

    // By name; the first one is shown when the agenda opens.
    QVector<Place> places();
    // The active resources of the kind in the place (every place when `placeId` is 0): staff by
    // SIRANO and name, rooms and equipment by name.
    QVector<Column> columns(AgendaResource::Kind kind, int placeId);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
