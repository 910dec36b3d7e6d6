#pragma once

#include "spa/AgendaResource.h"

#include <QHash>
#include <QString>
#include <optional>

namespace mirava {

class TMiravaDB;

// Which resource columns the agenda shows while a pending row is dragged: those the service's links
// call suitable. A resource linked as unsuitable is hidden; one without a link is hidden only when
// the service has a suitable link; a service without links hides nothing.
class SuitableColumns {
public:
    struct Rule {
        QHash<int, bool> links; // resource id → UYGUN
        bool anySuitable = false;

        bool shows(int resourceId) const;
    };

    explicit SuitableColumns(TMiravaDB& db);

    // Nothing, with lastError(), when the links cannot be read.
    std::optional<Rule> rule(AgendaResource::Kind kind, int serviceId);
    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
