/*
 * Prepares the database at each start in a fixed order: the setup catalog's tables and languages,
 * catalogue groups not yet marked as applied, counter merging, three always-needed tables,
 * computed columns, the versioned objects, seed rows, then every step other parts have registered.
 * Seeds run only into empty tables and each catalogue group only until its "Guncelleme" marker
 * reads "1", so repeated starts do not repeat them. Only a missing setup catalog makes run return
 * false; other failures are reported and the start continues.
 */
#include "datamodule/StartupPreparation.h"

#include "data/Counters.h"
#include "data/DbObjectInstaller.h"
#include "data/SchemaRepair.h"
#include "data/TableSchema.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/StartupTables.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/SpaDbObjects.h"
#include "datamodule/TFSDM.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace mirava {

namespace {
const QString kMarkerSection = QStringLiteral("Guncelleme");
} // namespace

namespace {
std::mutex g_startupStepsLock;

std::vector<StartupPreparation::Step>& startupSteps() {
    static std::vector<StartupPreparation::Step> steps;
    return steps;
}

// Returns a copy taken under the lock, so the steps run outside it and may register further ones.
std::vector<StartupPreparation::Step> registeredSteps() {
    const std::lock_guard<std::mutex> guard(g_startupStepsLock);
    return startupSteps();
}
} // namespace

StartupPreparation::StartupPreparation(TFSDM& dm) : m_dm(dm) {}

// A step already registered is ignored, so repeated registration runs it only once per start.
void StartupPreparation::registerStep(Step step) {
    const std::lock_guard<std::mutex> guard(g_startupStepsLock);
    std::vector<Step>& steps = startupSteps();
    if (std::find(steps.begin(), steps.end(), step) == steps.end())
        steps.push_back(step);
}

// True only when the query succeeds with no row; a failed query counts as not empty, so seeding is
// skipped.
bool StartupPreparation::isEmpty(const QString& table) {
    QueryResult rows;
    return m_dm.DB().run("SELECT 1 FROM " + m_dm.DB().dialect().quoteIdentifier(table) +
                             m_dm.DB().dialect().limitClause(1),
                         {}, &rows) &&
           rows.isEmpty();
}

bool StartupPreparation::prepareSetupCatalog(QString* error) {
    TMiravaDB& setup = m_dm.DBSetup();
    // A new installation has an empty setup catalog: it gets its tables here instead of refusing to start.
    if (TableSchema::columns(setup, "LANGCODE").isEmpty())
        DatabaseMaintenance(m_dm).applyModule(setup, SetupCatalogTables::tables());
    // Checked again after applying, since applyModule may fail; a LANGCODE still without columns
    // sets the error text and refuses the start.
    if (!TableSchema::columns(setup, "LANGCODE").isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Tablo bulunamadı önce genel bakımı çalıştırınız.");
    return false;
}

void StartupPreparation::seedLanguages() {
    TMiravaDB& setup = m_dm.DBSetup();
    QueryResult rows;
    // Seeds only when the query succeeds and returns nothing; an error or any existing row leaves
    // LANGCODE alone.
    if (!setup.run("SELECT 1 FROM LANGCODE" + setup.dialect().limitClause(1), {}, &rows) || !rows.isEmpty())
        return;
    const QPair<const char*, const char*> languages[] = {
        {"TR", "Türkçe"},   {"EN", "English"}, {"DE", "Deutsch"},  {"NL", "Nederlands"},
        {"FR", "Français"}, {"RU", "Русский"}, {"IT", "Italiano"}, {"AR", "العربية"}};
    for (const auto& language : languages)
        setup.run("INSERT INTO LANGCODE (LANGCODE, LANGNAME) VALUES (?, ?)",
                  {QString::fromUtf8(language.first), QString::fromUtf8(language.second)});
}

void StartupPreparation::applyCatalogueOnce() {
    DatabaseMaintenance maintenance(m_dm);
    for (const auto& [db, group] : maintenance.catalogue()) {
        // A group that failed keeps its marker unset and is tried again at the next start.
        if (m_dm.params().ReadParam(kMarkerSection, group->marker(), "0") != QLatin1String("1") &&
            maintenance.applyModule(*db, group->tables))
            m_dm.params().WriteParam(kMarkerSection, group->marker(), "1");
    }
}

void StartupPreparation::seedDays() {
    if (!isEmpty("KRGUN"))
        return;
    const char* days[] = {"Tatil Yok", "Pazar",    "Pazartesi", "Salı",
                          "Çarşamba",  "Perşembe", "Cuma",      "Cumartesi"};
    // GUNID runs from 0 to 7 in array order, one row per entry.
    for (int day = 0; day < 8; ++day)
        m_dm.sql().ExecSQL(QStringLiteral("INSERT INTO KRGUN (GUNID, GUN) VALUES (?, ?)"),
                           {day, QString::fromUtf8(days[day])});
}

void StartupPreparation::seedTransactionTypes() {
    if (!isEmpty("ISLEMTIP"))
        return;
    const QPair<const char*, const char*> types[] = {
        {"EGITIM", "GELIR"},   {"HAVUZ", "GELIR"},   {"UYELIK", "GELIR"},   {"FITNESS", "GELIR"},
        {"AEROBIK", "GELIR"},  {"MASAJ", "GELIR"},   {"SAUNA", "GELIR"},    {"HAMAM", "GELIR"},
        {"KIRA", "GIDER"},     {"ISLETME", "GIDER"}, {"TEMIZLIK", "GIDER"}, {"PERSONEL", "GIDER"},
        {"NAKIT", "TAHSILAT"}, {"KK", "TAHSILAT"},   {"CEK", "TAHSILAT"},   {"PARAIADE", "PARA IADE"}};
    // Each insert goes through ExecSQL, so a failed row is reported and the remaining rows are
    // still tried.
    for (const auto& type : types)
        m_dm.sql().ExecSQL(QStringLiteral("INSERT INTO ISLEMTIP (ISLEMADI, TIPI) VALUES (?, ?)"),
                           {QString::fromLatin1(type.first), QString::fromLatin1(type.second)});
}

bool StartupPreparation::run(QString* error) {
    if (!prepareSetupCatalog(error))
        return false;
    seedLanguages();
    applyCatalogueOnce();
    // Before anyone draws a number: counters written under names of another case become one.
    Counters counters(m_dm.DB());
    if (!counters.mergeCaseVariants())
        m_dm.ReportSchemaError(counters.lastError());
    // Every start only makes sure they exist, so a start on a prepared database changes nothing.
    SchemaRepair repair(m_dm.DB());
    for (const TableDef& table :
         {StartupTables::ERISIM(), StartupTables::TDMENU(), StartupTables::TDCONNSTR()}) {
        if (!repair.createTableIfMissing(table))
            m_dm.ReportSchemaError(repair.lastError());
    }
    // Views read the computed columns, so those come first.
    DatabaseMaintenance(m_dm).recreateComputedColumns();
    DbObjectInstaller installer(m_dm);
    SpaDbObjects::install(installer);
    seedDays();
    seedTransactionTypes();
    // Written on every start, so this parameter reads "0" afterwards whatever was stored before.
    m_dm.params().WriteParam("Sistem", "Use Google Translation", "0");
    // Registered steps run last, after all built-in preparation, in registration order.
    for (Step step : registeredSteps())
        step(m_dm);
    // Reached only on the successful path; the early failure return does not hide the wait
    // message.
    m_dm.messages().hideWait();
    return true;
}

} // namespace mirava
