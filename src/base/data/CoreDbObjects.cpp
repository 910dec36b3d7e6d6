#include "data/CoreDbObjects.h"

#include "data/DbObjectInstaller.h"

namespace mirava {

namespace {

// The change log under the names the log screens and reports use.
QString logListBody(const SqlDialect& d) {
    return "SELECT LOGID, TARIH, SAAT, " + d.quoteIdentifier("USER") + " AS KULLANICI, ISLEM, " +
           d.quoteIdentifier("TABLE") + " AS TABLOADI, ICERIK1, KAYITNO, DEGISIKLIK FROM " +
           d.quoteIdentifier("LOG");
}

// FN_READEXEINI(program, section, key): a working parameter read inside SQL. The embedded engine's
// twin is registered by SqliteFunctions.
const QString kReadExeIniFunction = QStringLiteral(
    "CREATE OR REPLACE FUNCTION FN_READEXEINI(VARCHAR, VARCHAR, VARCHAR) RETURNS VARCHAR LANGUAGE SQL STABLE "
    "AS "
    "$$ SELECT COALESCE(VALUESTR, '') FROM CONFIG WHERE PROGNAME = $1 AND SECTIONSTR = $2 AND KEYNAME = $3 "
    "ORDER BY CONFIGID LIMIT 1 $$");

} // namespace

void CoreDbObjects::install(DbObjectInstaller& installer) {
    installer.createView("3", "LOGLISTESI", logListBody(installer.dialect()));
    installer.createFunction("2", "FN_READEXEINI", kReadExeIniFunction, "FN_READEXEINI");
}

} // namespace mirava
