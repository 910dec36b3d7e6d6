#pragma once

#include "data/TableDef.h"

namespace mirava {

// The tables one subsystem declares, in the order they are applied. Start-up applies a group to a
// database once per version: a subsystem that changes its tables raises its own version, and the
// next start brings every database up to them; a new subsystem adds a group of its own to its module.
struct CatalogueGroup {
    QString name;
    int version = 1;
    QVector<TableDef> tables;

    // The working parameter (section "Guncelleme") that says this version was applied.
    QString marker() const { return QStringLiteral("Tablo Katalogu %1 %2 Uygulandi").arg(name).arg(version); }

    // The tables of several groups, one group after the other.
    static QVector<TableDef> tablesOf(const QVector<const CatalogueGroup*>& groups) {
        QVector<TableDef> tables;
        for (const CatalogueGroup* group : groups)
            tables += group->tables;
        return tables;
    }
};

} // namespace mirava
