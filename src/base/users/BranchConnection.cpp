/*
 * Converts a branch's linked-database connection text to and from the dialog's parts, seals and
 * unseals it through the data module's secrets, and tests it by opening a throwaway connection.
 * test goes through open and then connects, so a stored sealed value is unsealed only for that one
 * connection attempt.
 */
#include "users/BranchConnection.h"

#include "data/ConnectionString.h"
#include "data/DatabaseSettings.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"

#include <QFileInfo>
#include <QUuid>

namespace mirava {

BranchConnection::BranchConnection(TFSDM& dm) : m_dm(dm) {}

QString BranchConnection::build(const Parts& parts) {
    if (!parts.sharedServer)
        return parts.file.trimmed().isEmpty() ? QString() : FileConnectionString(parts.file.trimmed());
    DatabaseSettings settings;
    settings.sharedServer = true;
    settings.serverName = parts.server.trimmed();
    settings.loginName = parts.login.trimmed();
    settings.password = parts.password;
    return BuildConnectionString(settings, parts.database.trimmed());
}

BranchConnection::Parts BranchConnection::parts(const QString& text) {
    const ConnectionString cs = ConnectionString::parse(text);
    Parts p;
    // An empty text is treated as a server connection, so a new entry starts with the server
    // fields.
    p.sharedServer = cs.isEmpty() || cs.engine() == DbEngine::PostgreSQL;
    if (p.sharedServer) {
        p.server = cs.value("Data Source");
        p.login = cs.value("User ID");
        p.password = cs.value("Password");
        p.database = cs.value("Initial Catalog");
    } else {
        p.file = cs.value("Data Source");
    }
    return p;
}

QString BranchConnection::seal(const QString& text) const {
    return m_dm.secrets().seal(text);
}

QString BranchConnection::open(const QString& stored) const {
    if (!SecretBox::isSealed(stored))
        return stored;
    // When a sealed value cannot be opened with this key, the result is empty; masked then also
    // shows nothing.
    return m_dm.secrets().open(stored).value_or(QString());
}

QString BranchConnection::masked(const QString& stored) const {
    const QString text = open(stored);
    return text.isEmpty() ? QString() : ConnectionString::parse(text).masked();
}

bool BranchConnection::connects(const QString& text) {
    const ConnectionString cs = ConnectionString::parse(text);
    // Opening a missing database file would create an empty one and report success.
    if (cs.isEmpty() || (cs.engine() == DbEngine::SQLite && !QFileInfo::exists(cs.value("Data Source"))))
        return false;
    // A new unique connection name is used each time, so the test does not share a name with
    // another open connection.
    TMiravaDB db("SubeTesti-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    db.setConnectionString(text);
    const bool opened = db.open();
    db.close();
    return opened;
}

bool BranchConnection::test(const QString& branchName, const QString& stored) {
    if (connects(open(stored))) {
        m_dm.messages().showMsg(branchName + " Adlı Subeye Bağlandı");
        return true;
    }
    m_dm.messages().showError(branchName + " Adlı Subeye Bağlanılamadı");
    return false;
}

} // namespace mirava
