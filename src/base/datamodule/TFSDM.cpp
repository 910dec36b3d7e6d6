/*
 * Builds and starts the main data module. The constructor wires two connections, the main one and
 * the setup catalog's, and each works out its connection text anew whenever it opens. Both send
 * their statements to the trace, and their slow statements to the slow-SQL log as well. start()
 * runs the window-free steps in a fixed order and stops at the first one that fails. A
 * process-wide current pointer, set by makeCurrent, lets the free routines at the end forward to
 * one module; while no module is current they do nothing.
 */
#include "datamodule/TFSDM.h"

#include "datamodule/StartupPreparation.h"
#include "foundation/ConsoleMessageService.h"
#include "foundation/KnownParams.h"
#include "foundation/MiravaError.h"
#include "foundation/ProgramInfo.h"
#include "foundation/RegionalFormats.h"

#include <QFileInfo>
#include <QSysInfo>
#include <arpa/inet.h>
#include <atomic>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace mirava {

namespace {
// Set by makeCurrent; the destructor clears it only when it still points at the module being
// destroyed.
TFSDM* g_current = nullptr;
// Only ever incremented, and before use, so the first module's connections are "DB#1" and
// "SetupDB#1".
std::atomic<int> g_instances{0};

// Surrounding spaces are dropped first, so " 5 " gives 5; empty or non-numeric text gives the
// fallback.
int toInt(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The first non-loopback IPv4 address in interface order; empty when the list cannot be read or
// holds no such address.
QString firstIpv4Address() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    QString found;
    // The loop ends as soon as an address is found, so later interfaces are never looked at.
    for (ifaddrs* a = list; a && found.isEmpty(); a = a->ifa_next) {
        // Entries without an address, and IPv6 or other families, are passed over.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        // INET_ADDRSTRLEN fits the longest dotted address plus its terminator.
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        if (qstrcmp(text, "127.0.0.1") != 0)
            found = QString::fromLatin1(text);
    }
    // The address was copied into a QString beforehand, so it outlives the list.
    freeifaddrs(list);
    return found;
}
} // namespace

// The setup connection is named after the main one, so the number is drawn once: two data modules made
// at the same moment on different threads never share a connection name.
TFSDM::TFSDM(const QString& dataFolderRoot)
    : m_folder(dataFolderRoot), m_ini(m_folder, m_cache), m_secrets(m_folder.filePath("Mirava.key")),
      m_errorLog(m_folder.filePath("Errors")), m_slowSqlLog(m_folder.filePath("Errors"), "UzunSQL.Txt"),
      m_db(std::make_unique<TMiravaDB>(QStringLiteral("DB#%1").arg(++g_instances))),
      m_dbSetup(std::make_unique<TMiravaDB>("Setup" + m_db->connectionName())), m_params(*this), m_sql(*this),
      m_transactionLog(*this) {
    // The text is computed at each open, so a change to selectedDatabase or to the company
    // connection string takes effect the next time a connection opens.
    m_db->setBeforeConnect([this] { return connectionString(false); });
    m_dbSetup->setBeforeConnect([this] { return connectionString(true); });
    for (TMiravaDB* db : {m_db.get(), m_dbSetup.get()}) {
        db->setEnvironment(this);
        db->onStatement = [this](const QString& sql) { SqlTrace(sql); };
        db->onSlowStatement = [this](const QString& sql, double seconds) {
            // For example, a statement that took 4.26 seconds is traced as "UZUNSQL 4.3 sn :
            // <sql>" and logged under the current user.
            SqlTrace(QStringLiteral("UZUNSQL %1 sn : %2").arg(seconds, 0, 'f', 1).arg(sql), true);
            m_slowSqlLog.append(m_ctx.User, QString::number(seconds, 'f', 1) + " sn : " + sql);
        };
    }
}

// A module destroyed while another one is current leaves the current pointer alone.
TFSDM::~TFSDM() {
    if (g_current == this)
        g_current = nullptr;
    clearCurrent(this);
}

TFSDM* TFSDM::current() {
    return g_current;
}

void TFSDM::makeCurrent() {
    g_current = this;
    setCurrent(this);
}

// When no window-layer service has been set, messages go to the console service.
IMessageService& TFSDM::messages() {
    return m_messages ? *m_messages : ConsoleMessageService::instance();
}

// The order matters. The folder holds the INI and key files the settings need. applicationName
// uses the identity. The parameters are read from the CONFIG table that connect() ensures. The
// login context uses menuByNetworkUser from those parameters. Preparation needs all of these in
// place.
bool TFSDM::start(QString* error) {
    if (!prepareFolder(error))
        return false;
    readWorkstationIdentity();
    if (!connect(error))
        return false;
    LoadStartupParams();
    prepareLoginContext();
    if (!StartupPreparation(*this).run(error))
        return false;
    RegionalFormats::setCurrencyString(readKnown("SPA", "Yerel Para Birimi"));
    return true;
}

bool TFSDM::prepareFolder(QString* error) {
    return m_folder.prepare(error);
}

void TFSDM::readWorkstationIdentity() {
    // USER is tried first, then LOGNAME. The name is cut to 30 characters and may stay empty.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    m_ctx.networkUser = user.left(30);
    m_ctx.computerName = QSysInfo::machineHostName();
    // An address is only informative: without a network the workstation still works.
    m_ctx.ipAddress = firstIpv4Address();
}

DatabaseSettings TFSDM::LoadDatabaseSettings() {
    return DatabaseSettings::load(m_ini, m_secrets);
}

// With neither user variable set, the text ends in "<host>\Unknown".
QString TFSDM::applicationName() const {
    const QString user = m_ctx.networkUser.isEmpty() ? QStringLiteral("Unknown") : m_ctx.networkUser;
    return ProgramInfo::title() + " " + ProgramInfo::version() + " " + m_ctx.computerName + "\\" + user;
}

// Only the main connection uses the company connection string; the setup catalog always comes from
// the INI settings. The missing-connection handler is asked only when the settings give no text.
QString TFSDM::connectionString(bool setupCatalog) {
    QString text;
    if (!setupCatalog && !m_ctx.companyConnectionString.isEmpty()) {
        text = m_ctx.companyConnectionString;
    } else {
        DatabaseSettings settings = LoadDatabaseSettings();
        text = settingsConnectionString(settings, setupCatalog);
        // The choice may also move the program to an embedded file: the whole text is built anew.
        if (text.isEmpty() && onMissingConnection && onMissingConnection(settings))
            text = settingsConnectionString(settings, setupCatalog);
    }
    // An empty text stays empty, with no application name added, so the connection has nothing to
    // connect to.
    if (text.isEmpty())
        return {};
    return text + ";Application Name = " + applicationName();
}

// On a shared server the catalog is chosen in this order: the setup catalog, then
// selectedDatabase, then the settings' name. Embedded, the main database is a file and the setup
// catalog is a sibling file. For example, with selectedDatabase "X" the main file is
// <folder>/DB/X.db and the setup file is <folder>/DB/<setup catalog>.db.
QString TFSDM::settingsConnectionString(const DatabaseSettings& settings, bool setupCatalog) const {
    if (settings.sharedServer) {
        const QString catalog = setupCatalog                 ? ProgramInfo::setupCatalog()
                                : selectedDatabase.isEmpty() ? settings.databaseName
                                                             : selectedDatabase;
        return BuildConnectionString(settings, catalog);
    }
    const QString mainFile = m_folder.filePath(selectedDatabase.isEmpty() ? settings.databaseFile
                                                                          : "DB/" + selectedDatabase + ".db");
    return FileConnectionString(setupCatalog ? QFileInfo(mainFile).absolutePath() + "/" +
                                                   ProgramInfo::setupCatalog() + ".db"
                                             : mainFile);
}

// Only the main connection and the CONFIG table are required here. The setup catalog may still be
// closed when this returns true, and the preparation step deals with it.
bool TFSDM::connect(QString* error) {
    if (!m_db->open()) {
        if (error)
            *error = m_db->lastError();
        return false;
    }
    if (!m_params.ensureConfigTable()) {
        if (error)
            *error = QStringLiteral("CONFIG tablosu oluşturulamadı");
        return false;
    }
    // The setup catalog is created beside the main one the first time this server is used.
    if (!m_dbSetup->open() && m_db->engine() == DbEngine::PostgreSQL) {
        QSqlError createError;
        if (m_db->run("CREATE DATABASE \"" + ProgramInfo::setupCatalog() + "\"", {}, nullptr, nullptr,
                      &createError))
            m_dbSetup->open();
    }
    return true;
}

// The default is the one KnownParams holds for that section and key, or empty when it holds none.
QString TFSDM::readKnown(const QString& section, const QString& key) {
    return m_params.ReadParam(section, key, KnownParams::defaultOrEmpty(section, key));
}

// A flag is on only when its text is exactly "1"; an empty value or any other text counts as off.
void TFSDM::LoadStartupParams() {
    auto flag = [this](const QString& section, const QString& key) {
        return readKnown(section, key) == QLatin1String("1");
    };
    StartupParams& p = m_startup;
    m_cache.setEnabled(flag("Sistem", "Parametreleri Hafızada Tut"));
    // The cache's state after enabling is copied, not the flag itself.
    p.keepParamsInMemory = m_cache.enabled();
    p.traceParams = flag("Sistem", "Kullanılan konfigurasyon parametreleri ekranda gorunsun");
    p.excelBackgroundColours = flag("Excel", "Excelde Background Renkleri Kullan");
    const QString outputKindKey = "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)";
    // This one is read with ReadTerminalParam rather than readKnown, but with the same known
    // default.
    p.listOutputKind = m_params.ReadTerminalParam("Printer", outputKindKey,
                                                  KnownParams::defaultOrEmpty("Printer", outputKindKey));
    p.menuByNetworkUser = flag("Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore");
    p.boldStandardForms = flag("Gorunum", "Std Formda Yazi Koyu ");
    p.showReportSql = flag("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster");
    p.permissionDeniedText = readKnown("Sistem", "Ozel Yetkiniz Yok Mesajı");
    p.listSize =
        toInt(readKnown("DataSet", "Listelerde Std Kayit Sayisi"), ProgramInfo::defaultListSize().toInt());
    // Without a user code there is nobody to attribute a change to.
    p.logActive = flag("Sistem", "Log Tutma Aktif") && !m_ctx.User.isEmpty();
    m_ctx.LogAktif = p.logActive;
    p.recordFormCaptions = flag("Sistem", "Form Adı Kaydet Modu");
    p.trialBalanceAsDifference = flag("Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla");
    p.protectReportScreen = flag("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin");
    p.moneyDecimals = toInt(readKnown("TL", "TL Std Kusurat"), 2);
    p.amountDecimals = toInt(readKnown("Fatura", "Tutar alanlari kusurat basamak sayisi"), 2);
    // For example, with 2 decimals the display format is "###,###.00" and the edit format is
    // "######.##".
    p.amountFormat = "###,###." + QString(p.amountDecimals, '0');
    p.amountEditFormat = "######." + QString(p.amountDecimals, '#');
    p.debitMark = readKnown("TL", "Borc Gosterim Simgesi");
    p.creditMark = readKnown("TL", "Alacak Gosterim Simgesi");
    p.mdiMode = flag("Sistem", "MDI Sistem Std Olarak Aktif");
    p.logLongSql = flag("Sistem", "UZUNSQL Log tutma aktif");
    p.longSqlSeconds = toInt(readKnown("Sistem", "UZUNSQL logu icin alt limit (3 sn.)"), 3);
    p.boldLists = flag("Sistem", "Ekranda Listeler Koyu Formatta Gorunsun");
    p.foreignKeyRepairScreen = flag(
        "Onburo Indexleri", "Iliskisel veritabani (Foreign Key) hatalarinin tumunde Duzeltme Ekrani Gelsin");
    p.commandTimeoutSeconds = toInt(readKnown("Raporlar", "Zaman Asimi Suresi"), 300);
    m_transactionLog.setActive(flag("TransLog", "Transaction Log Aktif"));

    // Both connections get the same timeout. The slow threshold is 0 when long-SQL logging is off;
    // otherwise it is the configured seconds, 3 by default.
    for (TMiravaDB* db : {m_db.get(), m_dbSetup.get()}) {
        db->slowThresholdSeconds = p.logLongSql ? p.longSqlSeconds : 0;
        db->setStatementTimeout(p.commandTimeoutSeconds);
    }
}

// The menu file is named after the network user or the computer name, depending on the startup
// parameter, e.g. "<MNU folder>PC1.MNU".
void TFSDM::prepareLoginContext() {
    const QString menuName = m_startup.menuByNetworkUser ? m_ctx.networkUser : m_ctx.computerName;
    m_ctx.menuFile = m_folder.subFolder("MNU") + menuName + ".MNU";
    m_ctx.workingDate = QDate::currentDate();
    m_ctx.localCurrency = readKnown("TL", "TL Kodu").toUpper();
    m_ctx.mainCurrency = readKnown("TL", "Ana Para Birimi");
    // "tr" is used only when no language was set earlier.
    if (m_ctx.language.isEmpty())
        m_ctx.language = QStringLiteral("tr");
    // Without a user code the user folder is the Users folder itself.
    m_ctx.userFolder = m_folder.subFolder("Users") + (m_ctx.User.isEmpty() ? QString() : m_ctx.User + "/");
    if (!m_ctx.User.isEmpty())
        m_folder.subFolder("Users/" + m_ctx.User);
    m_ctx.updateBranchFilter();
}

// On a foreign-language desk a language suffix is added: kind "RPR" with language "EN" gives
// "RPR_en".
QString TFSDM::reportFolder(const QString& kind) const {
    return m_ctx.foreignLanguage() ? kind + "_" + m_ctx.language.toLower() : kind;
}

// The show and save settings are read each time and work independently, so an error can be shown,
// saved, both or neither.
void TFSDM::ReportError(const QString& text) {
    if (readKnown("Error Handling", "Error Mesajlarini Goster") == QLatin1String("1"))
        messages().showError(text);
    if (readKnown("Error Handling", "Error Mesajlarini Kaydet") == QLatin1String("1"))
        m_errorLog.append(m_ctx.User, text);
}

void TFSDM::ReportSchemaError(const QString& text) {
    if (m_params.ReadTerminalParam(
            "Database Islemleri", "Teknik Hata Mesajlarini Uyar",
            KnownParams::defaultOrEmpty("Database Islemleri", "Teknik Hata Mesajlarini Uyar")) ==
        QLatin1String("1"))
        messages().showError(text);
    else
        SqlTrace(text, true);
}

// With showing on, this throws, so the save step below never runs even when saving is also on.
// With showing off, it returns normally.
void TFSDM::RaiseError(const QString& text) {
    if (readKnown("Error Handling", "Error Mesajlarini Goster") == QLatin1String("1"))
        throw MiravaError(text);
    if (readKnown("Error Handling", "Error Mesajlarini Kaydet") == QLatin1String("1"))
        m_errorLog.append(m_ctx.User, text);
}

void TFSDM::StatusText(const QString& text, int panel) {
    // Without a window layer, status texts are dropped.
    if (!onStatusText)
        return;
    // Status texts are Turkish; on a foreign-language desk the first panel is cleared instead.
    onStatusText(m_ctx.foreignLanguage() && panel == 0 ? QString() : text, panel);
}

void TFSDM::SqlTrace(const QString& text, bool isError) {
    m_trace.add(text, isError);
}

QString TFSDM::readParam(const QString& section, const QString& key, const QString& defaultValue) {
    return m_params.ReadParam(section, key, defaultValue);
}

bool TFSDM::writeParam(const QString& section, const QString& key, const QString& value) {
    return m_params.WriteParam(section, key, value);
}

// onBusy is tested separately at each end, so a handler set while the scope is alive only receives
// false.
BusyScope::BusyScope(TFSDM& dm) : m_dm(dm) {
    if (m_dm.onBusy)
        m_dm.onBusy(true);
}

BusyScope::~BusyScope() {
    if (m_dm.onBusy)
        m_dm.onBusy(false);
}

// The free routines do nothing while no module is current; in particular, RaiseError then throws
// nothing.
void ReportError(const QString& text) {
    if (TFSDM* dm = TFSDM::current())
        dm->ReportError(text);
}

void RaiseError(const QString& text) {
    if (TFSDM* dm = TFSDM::current())
        dm->RaiseError(text);
}

void StatusText(const QString& text, int panel) {
    if (TFSDM* dm = TFSDM::current())
        dm->StatusText(text, panel);
}

void SqlTrace(const QString& text, bool isError) {
    if (TFSDM* dm = TFSDM::current())
        dm->SqlTrace(text, isError);
}

} // namespace mirava
