#pragma once

#include "data/catalogue/CatalogueGroup.h"

#include <QDate>
#include <QPair>
#include <QVector>
#include <functional>

namespace mirava {

class TFSDM;
class TMiravaDB;

// Keeps a database in the shape the program expects: applies the table catalogue (create missing
// tables, add missing columns, widen narrow ones, make NOT NULL what is declared so, re-seed
// counters) and runs "Genel Bakım". Every
// statement tests first, so it may run while other workstations work; each table is repaired in
// its own error scope.
class DatabaseMaintenance {
public:
    using Progress = std::function<void(int step, int steps, const QString& text)>;

    explicit DatabaseMaintenance(TFSDM& dm);

    bool applyTable(TMiravaDB& db, const TableDef& table);
    // False when any table failed; the others are applied all the same.
    bool applyModule(TMiravaDB& db, const QVector<TableDef>& tables);
    // Every group of the catalogue on the connection it belongs to: the main catalog's modules
    // (standard, then spa), then the setup catalog.
    QVector<QPair<TMiravaDB*, const CatalogueGroup*>> catalogue();
    bool applyCatalogue();

    // "Genel Bakım": every versioned object again, the catalogue, the one-time fixes.
    bool GenelBakim(const Progress& progress = {});

    // The month-end table: 30.11.1999 and the last day of every month from 2000 to 2100.
    static QVector<QDate> monthEnds();
    void fillMonthEnds();
    void recreateComputedColumns();
    void fillPaymentDays();
    void seedMembershipPrices();

private:
    bool exec(const QString& sql, const QVariantList& params = {});

    TFSDM& m_dm;
};

} // namespace mirava
