/*
 * Brings a database's structure up to the program's catalogue and runs the general maintenance
 * pass. applyTable repairs one table's columns, indexes and counter, and applyModule and
 * applyCatalogue run it over each group of the main and setup databases. GenelBakim runs nine
 * steps in order, reporting progress. After the structure it fills derived data: month ends,
 * payment days and starting membership prices. Errors are reported through the data module and do
 * not stop later steps.
 */
#include "datamodule/DatabaseMaintenance.h"

#include "data/Counters.h"
#include "data/DbObjectInstaller.h"
#include "data/SchemaRepair.h"
#include "data/TableSchema.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/StartupTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "data/catalogue/TFdmSPATable.h"
#include "datamodule/SpaDbObjects.h"
#include "datamodule/TFSDM.h"
#include "foundation/ProgramInfo.h"

namespace mirava {

namespace {
// One generated column: its table and name, its type and size for the dialect, and the SQL
// expression the database computes it from.
struct ComputedColumn {
    const char* table;
    const char* column;
    ColumnKind kind;
    int size;
    const char* expression;
};

// Columns the database computes, so every workstation and every report sees the same value.
const ComputedColumn kComputed[] = {
    {"AJANDA", "INDTUTAR", ColumnKind::Float, 0,
     "CASE WHEN INDORAN IS NULL OR INDORAN = 0 THEN 0 ELSE (100 - INDORAN) / 100 END"},
    {"UYEKART", "SPAUYE", ColumnKind::Integer, 0,
     "CASE WHEN (MID IS NOT NULL AND MID <> 0) OR UTIPID = 0 THEN 1 ELSE 0 END"},
    {"UYEKART", "ADISOYADI", ColumnKind::Text, 101, "COALESCE(ADI, '') || ' ' || COALESCE(SOYADI, '')"},
};
} // namespace

DatabaseMaintenance::DatabaseMaintenance(TFSDM& dm) : m_dm(dm) {}

// Runs a statement on the main database; a failure is reported with the SQL appended and returns
// false.
bool DatabaseMaintenance::exec(const QString& sql, const QVariantList& params) {
    QSqlError error;
    if (m_dm.DB().run(sql, params, nullptr, nullptr, &error))
        return true;
    m_dm.ReportSchemaError(TMiravaDB::errorText(error) + " " + sql);
    return false;
}

bool DatabaseMaintenance::applyTable(TMiravaDB& db, const TableDef& table) {
    // A table without a name or fields has nothing to check and counts as done.
    if (table.fields.isEmpty() || table.name.isEmpty())
        return true;
    m_dm.messages().showWait(table.name + " is checked now...");
    SchemaRepair repair(db);
    bool ok = repair.createTableIfMissing(table);
    if (ok) {
        repair.addMissingColumns(table.name, table.fields);
        repair.widenColumns(table.name, table.fields);
        repair.requireNotNull(table.name, table.fields);
        repair.ensureKeyIndex(table);
        repair.ensureIndexes(table);
        // Repair errors are read once, after every repair step has run.
        ok = repair.lastError().isEmpty();
    }
    if (!ok) {
        m_dm.ReportSchemaError(repair.lastError());
        return false;
    }
    // A counter that cannot be raised is reported but does not fail the table.
    Counters counters(db);
    // The counter never goes down: a key drawn but not yet written elsewhere stays taken.
    if (table.hasCounterKey() && !counters.raiseAboveKeys(table.name, table.key().name))
        m_dm.ReportSchemaError(counters.lastError());
    return true;
}

bool DatabaseMaintenance::applyModule(TMiravaDB& db, const QVector<TableDef>& tables) {
    bool ok = true;
    // applyTable is called before && ok so that a failed table does not stop the later ones.
    for (const TableDef& table : tables)
        ok = applyTable(db, table) && ok;
    m_dm.messages().hideWait();
    return ok;
}

QVector<QPair<TMiravaDB*, const CatalogueGroup*>> DatabaseMaintenance::catalogue() {
    QVector<QPair<TMiravaDB*, const CatalogueGroup*>> groups;
    // Main-database groups come first; the setup catalog's tables come last and use the setup
    // connection.
    for (const CatalogueGroup* group : TFDMSTDTABLO::groups() + TFdmSPATable::groups())
        groups.append({&m_dm.DB(), group});
    groups.append({&m_dm.DBSetup(), &SetupCatalogTables::group()});
    return groups;
}

bool DatabaseMaintenance::applyCatalogue() {
    bool ok = true;
    // Same ordering as in applyModule: every group runs even after one fails.
    for (const auto& [db, group] : catalogue())
        ok = applyModule(*db, group->tables) && ok;
    return ok;
}

QVector<QDate> DatabaseMaintenance::monthEnds() {
    // Each first of a month minus one day gives the previous month's last day, so February comes
    // out as 28 or 29 as the year needs.
    QVector<QDate> dates{QDate(1999, 11, 30)};
    for (QDate first(2000, 2, 1); first <= QDate(2101, 1, 1); first = first.addMonths(1))
        dates.append(first.addDays(-1));
    return dates;
}

void DatabaseMaintenance::fillMonthEnds() {
    applyTable(m_dm.DB(), StartupTables::UYE_AYSONU());
    QueryResult rows;
    // The table is filled only when it is empty; a failed check also leaves it alone.
    if (!m_dm.DB().run("SELECT 1 FROM UYE_AYSONU" + m_dm.DB().dialect().limitClause(1), {}, &rows) ||
        !rows.isEmpty())
        return;
    QStringList marks;
    QVariantList values;
    for (const QDate& date : monthEnds()) {
        // All dates go into one INSERT, with one placeholder per date.
        marks.append(QStringLiteral("(?)"));
        values.append(date);
    }
    exec("INSERT INTO UYE_AYSONU (AYSONU) VALUES " + marks.join(','), values);
}

void DatabaseMaintenance::recreateComputedColumns() {
    TMiravaDB& db = m_dm.DB();
    const SqlDialect& d = db.dialect();
    for (const ComputedColumn& c : kComputed) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        QueryResult exists;
        // A column whose existence cannot be read is skipped.
        if (!db.run(d.columnExistsSql(table, column), {}, &exists))
            continue;
        // A column that views depend on cannot be dropped; the formula is this program's own, so an
        // existing column is already the right one.
        if (exists.isEmpty())
            exec("ALTER TABLE " + d.quoteIdentifier(table) + " ADD " + d.quoteIdentifier(column) + " " +
                 d.generatedColumn(d.columnType(c.kind, c.size), QString::fromLatin1(c.expression)));
        // The cached schema is dropped whether or not the column was added, so later reads see the
        // current columns.
        TableSchema::invalidate(db, table);
    }
}

void DatabaseMaintenance::fillPaymentDays() {
    // Sets the payment day to the contract date's day of the month, only where none is set yet.
    exec("UPDATE KRUYEUYELIK SET ODEME_GUNU = " + m_dm.DB().dialect().dayOf("SOZLESMETARIHI") +
         " WHERE ODEME_GUNU IS NULL AND SOZLESMETARIHI IS NOT NULL");
}

void DatabaseMaintenance::seedMembershipPrices() {
    TMiravaDB& db = m_dm.DB();
    QueryResult prices;
    // Seeds prices only into an empty price table, one row per membership type with a positive
    // fee.
    if (!db.run("SELECT 1 FROM KRUTIP_FIYAT" + db.dialect().limitClause(1), {}, &prices) || !prices.isEmpty())
        return;
    QueryResult types;
    if (!db.run("SELECT UTIPID, BEDELI, DOVIZ FROM UYELIKTIP WHERE BEDELI > 0", {}, &types))
        return;
    Counters counters(db);
    for (int r = 0; r < types.rowCount(); ++r) {
        // A blank currency is stored as "TL".
        const QString currency = types.value(r, 2).toString().trimmed();
        const std::optional<int> id = counters.SPREADID2("KRUTIP_FIYAT", "FIYATID");
        // Without a new key no more rows are added; rows already inserted stay.
        if (!id)
            return;
        exec("INSERT INTO KRUTIP_FIYAT (FIYATID, UTIPID, BASLAMA_TARIHI, BITIS_TARIHI, TUTAR, DOVIZ) VALUES "
             "(?, ?, ?, ?, "
             "?, ?)",
             {*id, types.value(r, 0), QDate(2000, 1, 1), QDate(2014, 12, 31), types.value(r, 1).toDouble(),
              currency.isEmpty() ? QStringLiteral("TL") : currency});
    }
}

bool DatabaseMaintenance::GenelBakim(const Progress& progress) {
    // Progress is optional; each step reports its number out of kSteps before it runs.
    constexpr int kSteps = 9;
    auto step = [&progress](int n, const QString& text) {
        if (progress)
            progress(n, kSteps, text);
    };
    step(1, QStringLiteral("Güncelleme işaretleri siliniyor"));
    // This program's update marks are removed and the parameter cache is cleared, so no cached
    // mark outlives them.
    exec("DELETE FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR LIKE 'Guncelle%'",
         {ProgramInfo::programName()});
    m_dm.paramCache().clear();
    step(2, QStringLiteral("Tablolar kontrol ediliyor"));
    const bool tables = applyCatalogue();
    // Views read the computed columns, so those come first.
    step(3, QStringLiteral("Hesaplanan alanlar"));
    recreateComputedColumns();
    step(4, QStringLiteral("Veritabanı nesneleri kuruluyor"));
    DbObjectInstaller installer(m_dm);
    SpaDbObjects::install(installer);
    step(5, QStringLiteral("UYE_AYSONU"));
    fillMonthEnds();
    step(6, QStringLiteral("UYEISLEM.FATURALANAN"));
    SchemaRepair(m_dm.DB()).addMissingColumns("UYEISLEM", {Flt("FATURALANAN")});
    step(7, QStringLiteral("KRUYEUYELIK sayacı"));
    Counters(m_dm.DB()).repairCounter("KRUYEUYELIK", "UUYELIKID");
    step(8, QStringLiteral("Ödeme günleri"));
    fillPaymentDays();
    step(9, QStringLiteral("Üyelik fiyatları"));
    seedMembershipPrices();
    m_dm.messages().hideWait();
    // Only the table check decides the result; the other steps report their own errors.
    return tables;
}

} // namespace mirava
