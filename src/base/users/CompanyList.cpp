/*
 * Maintains the SIRKETLER company catalog in the setup database and switches the main connection
 * between companies. Connection texts are sealed on write and unsealed only in connectionOf, which
 * switchTo uses to reconnect. ensure creates the table and, when the table is empty, records the
 * current database as the first company. Names are trimmed and cut to 50 characters on every
 * write.
 */
#include "users/CompanyList.h"

#include "data/SchemaRepair.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "datamodule/TFSDM.h"

namespace mirava {

namespace {
constexpr int kCompanyNameWidth = 50;
} // namespace

CompanyList::CompanyList(TFSDM& dm) : m_dm(dm) {}

bool CompanyList::choiceAtLogin() {
    // The default "1" keeps the choice on for a terminal that has no setting.
    return m_dm.DB().engine() == DbEngine::PostgreSQL &&
           m_dm.params().ReadTerminalParam("LOGIN", "LOGINDE SIRKET SECIMI AKTIF", "1") == QLatin1String("1");
}

int CompanyList::preselected(const QVector<Company>& listed, const QString& shown) {
    // For example, with nothing shown and the current database named "SPA", the company named
    // "SPA" is chosen; with no match, index 0 is used.
    const QString wanted = shown.isEmpty() ? m_dm.DB().databaseName() : shown;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed[i].name == wanted)
            return i;
    }
    return 0;
}

QString CompanyList::masked(bool hasConnection) {
    return hasConnection ? QStringLiteral("********") : QString();
}

bool CompanyList::ensure() {
    TMiravaDB& setup = m_dm.DBSetup();
    SchemaRepair repair(setup);
    if (!repair.createTableIfMissing(SetupCatalogTables::SIRKETLER())) {
        m_dm.ReportSchemaError(repair.lastError());
        return false;
    }
    QueryResult rows;
    if (!setup.run("SELECT 1 FROM SIRKETLER" + setup.dialect().limitClause(1), {}, &rows))
        return false;
    if (!rows.isEmpty())
        return true;
    // Only the part before ";Application Name" is stored. When that key is absent, section returns
    // the whole text.
    const QString current = m_dm.connectionString(false).section(QStringLiteral(";Application Name"), 0, 0);
    return setup.run("INSERT INTO SIRKETLER (SIRKETADI, SIRKETCS) VALUES (?, ?)",
                     {m_dm.DB().databaseName().left(kCompanyNameWidth), m_dm.secrets().seal(current)});
}

QVector<Company> CompanyList::companies() {
    QVector<Company> list;
    QueryResult rows;
    if (!m_dm.DBSetup().run(
            "SELECT SIRKETID, SIRKETADI, SIRKETCS FROM SIRKETLER ORDER BY SIRKETADI, SIRKETID", {}, &rows))
        return list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list.append({rows.value(r, "SIRKETID").toInt(), rows.value(r, "SIRKETADI").toString(),
                     !rows.value(r, "SIRKETCS").toString().isEmpty()});
    return list;
}

bool CompanyList::validName(const QString& name, QString* error) {
    if (!name.trimmed().isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Şirket Adını Giriniz ");
    return false;
}

int CompanyList::add(const QString& name, const QString& connection, QString* error) {
    if (!validName(name, error))
        return 0;
    QSqlError failure;
    QueryResult rows;
    TMiravaDB& setup = m_dm.DBSetup();
    // The returning clause hands back the new SIRKETID. A failed insert or an empty result yields
    // 0, with the error text when one is given.
    if (setup.run("INSERT INTO SIRKETLER (SIRKETADI, SIRKETCS) VALUES (?, ?)" +
                      setup.dialect().returning(QStringLiteral("SIRKETID")),
                  {name.trimmed().left(kCompanyNameWidth), m_dm.secrets().seal(connection.trimmed())}, &rows,
                  nullptr, &failure) &&
        !rows.isEmpty())
        return rows.value(0, 0).toInt();
    if (error)
        *error = TMiravaDB::errorText(failure);
    return 0;
}

bool CompanyList::update(int id, const QString& name, const std::optional<QString>& connection,
                         QString* error) {
    if (!validName(name, error))
        return false;
    QSqlError failure;
    // With no connection given, only the name is updated and the sealed text stays untouched.
    const bool ok =
        connection
            ? m_dm.DBSetup().run(
                  "UPDATE SIRKETLER SET SIRKETADI = ?, SIRKETCS = ? WHERE SIRKETID = ?",
                  {name.trimmed().left(kCompanyNameWidth), m_dm.secrets().seal(connection->trimmed()), id},
                  nullptr, nullptr, &failure)
            : m_dm.DBSetup().run("UPDATE SIRKETLER SET SIRKETADI = ? WHERE SIRKETID = ?",
                                 {name.trimmed().left(kCompanyNameWidth), id}, nullptr, nullptr, &failure);
    if (!ok && error)
        *error = TMiravaDB::errorText(failure);
    return ok;
}

bool CompanyList::remove(int id) {
    return m_dm.DBSetup().run("DELETE FROM SIRKETLER WHERE SIRKETID = ?", {id});
}

std::optional<QString> CompanyList::connectionOf(int id, QString* error) {
    QueryResult rows;
    if (!m_dm.DBSetup().run("SELECT SIRKETCS FROM SIRKETLER WHERE SIRKETID = ?", {id}, &rows) ||
        rows.isEmpty()) {
        if (error)
            *error = QStringLiteral("Şirket bulunamadı.");
        return std::nullopt;
    }
    const QString stored = rows.value(0, 0).toString();
    // An empty stored text is returned as an empty string, not as a failure; it means the company
    // uses the settings' database.
    if (stored.isEmpty())
        return QString();
    const auto plain = m_dm.secrets().open(stored);
    // A text sealed under another key cannot be opened, so nullopt is returned with an
    // explanation.
    if (!plain && error)
        *error = QStringLiteral("Şirketin bağlantı bilgisi bu bilgisayarın anahtarıyla açılamadı; "
                                "Şirket Tanımlarında yeniden giriniz.");
    return plain;
}

bool CompanyList::switchTo(int id, QString* error) {
    const auto connection = connectionOf(id, error);
    if (!connection)
        return false;
    LoginContext& ctx = m_dm.ctx();
    // The same connection as the current one returns success without reconnecting or clearing the
    // parameter cache.
    if (*connection == ctx.companyConnectionString)
        return true;
    const QString previous = ctx.companyConnectionString;
    ctx.companyConnectionString = *connection;
    m_dm.DB().close();
    if (m_dm.DB().open() && m_dm.params().ensureConfigTable()) {
        // The working parameters belong to the database just left.
        m_dm.paramCache().clear();
        return true;
    }
    // The error is taken before reconnecting, so it describes the failed company. The previous
    // text is then restored and opened again.
    if (error)
        *error = m_dm.DB().lastError();
    ctx.companyConnectionString = previous;
    m_dm.DB().close();
    m_dm.DB().open();
    return false;
}

} // namespace mirava
