/*
 * Checks a user's code and password and then sets up the session. login validates, forces a
 * password change when needed, and then runs applyContext, prepareModules, applyBranch,
 * recordLogin and announceMessages in that order. The order matters because recordLogin's access
 * log needs the user id and branch set by the earlier steps. Each step writes into the data
 * module's shared login context and database fields, and the caches are cleared last so the new
 * user's parameters and rights are read again.
 */
#include "users/LoginService.h"

#include "data/TableSchema.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/PasswordHash.h"
#include "foundation/RegionalFormats.h"
#include "users/AccessLog.h"
#include "users/Rights.h"

namespace mirava {

namespace {
const QString kLogin = QStringLiteral("Login");
const QString kModules = QStringLiteral("Yetkilendirme");
const QString kLastUser = QStringLiteral("Son Kullanici");

// A parameter that is missing counts as off.
bool loginFlag(TFSDM& dm, const QString& section, const QString& key) {
    return dm.params().ReadParam(section, key, QStringLiteral("0")) == QLatin1String("1");
}
} // namespace

LoginService::LoginService(TFSDM& dm, bool turkish) : m_dm(dm), m_turkish(turkish) {}

QString LoginService::text(const char* turkish, const char* english) const {
    return QString::fromUtf8(m_turkish ? turkish : english);
}

LoginResult LoginService::refuse(LoginResult::Field field, const QString& message) {
    m_dm.messages().showWarning(message);
    return {false, field};
}

// A program default of "EN" forces English whatever was chosen. Otherwise an empty choice or
// "Turkish" gives "TR", and any other choice gives its first two letters upper-cased, so "english"
// becomes "EN".
QString LoginService::loginLanguage(const QString& chosen, const QString& programDefault) {
    if (programDefault.trimmed().compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("EN");
    const QString language = chosen.trimmed().toUpper();
    if (language.isEmpty() || language == QLatin1String("TURKISH"))
        return QStringLiteral("TR");
    return language.left(2);
}

bool LoginService::isTemporaryPassword(const QString& typed) {
    // When no temporary password is set, or the password typed is empty, the answer is false.
    const QString stored = m_dm.params().ReadParam(kLogin, temporaryPasswordKey(), QString());
    if (stored.isEmpty() || typed.isEmpty())
        return false;
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, typed);
    // Typed into the parameter list in clear: compared once, then kept only as its hash.
    if (stored != typed)
        return false;
    m_dm.params().WriteParam(kLogin, temporaryPasswordKey(), PasswordHash::hash(typed));
    return true;
}

QString LoginService::userLanguage(const QString& code) {
    const auto account = UserAccounts(m_dm).findUser(code);
    return account ? account->language.trimmed() : QString();
}

QString LoginService::lastUser() {
    const QString terminal = m_dm.params().ReadTerminalParam(kLogin, kLastUser, QString());
    // The terminal's own last user comes first; the network user's entry is used only when the
    // terminal has none.
    if (!terminal.isEmpty() || m_dm.ctx().networkUser.isEmpty())
        return terminal;
    return m_dm.params().ReadParam(kLogin, m_dm.ctx().networkUser + " " + kLastUser, QString());
}

LoginResult LoginService::login(const LoginRequest& request, const ForcedChange& forcedChange) {
    const QString code = request.code.trimmed();
    if (code.isEmpty())
        return refuse(LoginResult::Field::Code, TranslateText(QStringLiteral("Kullanıcı Kodunu Giriniz")));
    UserAccounts accounts(m_dm);
    accounts.ensureTable();
    // Creating the first users happens before the lookup, so a fresh database can be logged into
    // straight away.
    if (accounts.seedFirstUsers(m_turkish))
        m_dm.messages().showMsg(
            text("İlk Kullanıcı Kodu S Olarak Eklenmiştir !", "As the first User Code \"S\" Added!"));
    const auto account = accounts.findUser(code);
    if (!account)
        return refuse(LoginResult::Field::Code, text("Kullanıcı Kodu Hatalı !", "Wrong User Code !"));
    if (!accounts.checkPassword(*account, request.password))
        return refuse(LoginResult::Field::Password,
                      text("Kullanıcı Şifresi Hatalı !", "Wrong User Password !"));
    // A temporary or missing password is replaced before the user may work, so nobody works under it.
    if (request.password.isEmpty() || isTemporaryPassword(request.password)) {
        m_dm.messages().showMsg(
            TranslateText(QStringLiteral("Geçiçi olarak verilmiş şifreyi değiştirmek zorundasınız."), 1));
        // Without a change callback, or when the change is not made, the login is refused before
        // any context is set.
        if (!forcedChange || !forcedChange(account->code, request.password))
            return {false, LoginResult::Field::Password};
    }

    applyContext(*account, loginLanguage(request.language,
                                         m_dm.params().ReadParam("Sistem", "Varsayilan Program Dili", "TR")));
    prepareModules();
    applyBranch(*account);
    m_dm.prepareLoginContext();
    recordLogin(account->code);
    announceMessages(account->code);
    m_loginTime = QDateTime::currentDateTime();
    m_dm.paramCache().clear();
    Rights(m_dm).ClearRightsCache();
    return {true, LoginResult::Field::None};
}

void LoginService::applyContext(const UserAccount& account, const QString& language) {
    LoginContext& ctx = m_dm.ctx();
    ctx.User = account.code;
    ctx.userId = account.id;
    ctx.UserID = QString::number(account.id);
    ctx.UserG = account.group;
    ctx.UserName = account.name;
    ctx.userTitle = account.title;
    ctx.userBranchCodes = account.branchCodes;
    ctx.costCentres = account.costCentres;
    // Levels are held to 0-7; for example, a stored 9 becomes 7.
    ctx.authorityLevel = qBound(0, account.level, 7);
    ctx.language = language.toLower();
    TMiravaDB& db = m_dm.DB();
    db.eUserLang = language;
    // The change log and the audit columns name whoever works on the connection, and the change log
    // also under which network account, so a shared user code still tells the desks apart.
    const bool identify = m_dm.params().ReadParam("Log", "Database LogTut Aktif", "1") == QLatin1String("1");
    // With change logging off, no user is named on the connection.
    db.eUserCode = identify ? account.code + " (" + ctx.networkUser + ")" : QString();
    db.eUserID = identify ? account.id : 0;
    m_dm.startup().logActive =
        m_dm.params().ReadParam("Sistem", "Log Tutma Aktif", "1") == QLatin1String("1");
    ctx.LogAktif = m_dm.startup().logActive;
}

void LoginService::prepareModules() {
    // Other programs of the family restrict entry by these flags and levels; this program only keeps
    // them consistent once, so a user added here is not locked out of them.
    auto once = [this](const QString& marker, const QString& statement) {
        if (loginFlag(m_dm, kModules, marker))
            return;
        if (m_dm.DB().run(statement))
            m_dm.params().WriteParam(kModules, marker, "1");
    };
    const QString table = UserAccounts(m_dm).table();
    if (loginFlag(m_dm, kModules, "Modul Bazinda Giris Sinirlamasi Devrede")) {
        QStringList sets;
        for (const char* column :
             {"ONBURO", "STOK", "SANTRAL", "POS", "MUHASEBE", "PERSONEL", "RAPORLAR", "SATINALMA"})
            sets.append(QStringLiteral("%1 = COALESCE(%1, 1)").arg(QLatin1String(column)));
        once("Modul Bazinda Giris Yetkisi On Hazirlik Yapildi v2",
             "UPDATE " + table + " SET " + sets.join(", "));
    }
    if (loginFlag(m_dm, kModules, "Modul Bazinda Yetki Seviyeleri Devrede"))
        once("Modul Bazinda Yetki Seviyesi On Hazirlik Yapildi v1",
             "UPDATE " + table +
                 " SET YETKISIOTEL = YETKISI, YETKISIPOS = YETKISI, YETKISIPERSONEL = YETKISI");
}

void LoginService::applyBranch(const UserAccount& account) {
    LoginContext& ctx = m_dm.ctx();
    // The previous session's branch is cleared first. A missing SUBELER table, a user without a
    // branch or a failed query therefore leaves the session with no branch.
    ctx.branchId = 0;
    ctx.branchCode.clear();
    ctx.branchName.clear();
    m_dm.DB().eSUBEID.clear();
    if (TableSchema::columns(m_dm.DB(), "SUBELER").isEmpty() || account.branchId == 0)
        return;
    QueryResult rows;
    if (!m_dm.DB().run("SELECT SUBEID, SUBEKODU, SUBEADI FROM SUBELER WHERE SUBEID = ?", {account.branchId},
                       &rows))
        return;
    if (rows.isEmpty()) {
        // The branch was deleted: the user works without one instead of in a branch that is gone.
        m_dm.DB().run("UPDATE " + UserAccounts(m_dm).table() + " SET SUBEID = NULL WHERE USERID = ?",
                      {account.id});
        return;
    }
    ctx.branchId = account.branchId;
    ctx.branchCode = rows.value(0, "SUBEKODU").toString();
    ctx.branchName = rows.value(0, "SUBEADI").toString();
    m_dm.DB().eSUBEID = QString::number(ctx.branchId);
}

void LoginService::recordLogin(const QString& code) {
    // The last user is stored for this terminal and also for the network account, which lastUser
    // reads when a terminal has no entry of its own.
    m_dm.params().WriteTerminalParam(kLogin, kLastUser, code);
    if (!m_dm.ctx().networkUser.isEmpty())
        m_dm.params().WriteParam(kLogin, m_dm.ctx().networkUser + " " + kLastUser, code);
    AccessLog(m_dm).LogAccess(QStringLiteral("A"));
    m_dm.StatusText(loginLine());
}

QString LoginService::loginLine() {
    const LoginContext& ctx = m_dm.ctx();
    return RegionalFormats::formatDate(ctx.workingDate) + "  " + ctx.User + " (" +
           QString::number(ctx.authorityLevel) + ")" + " Logged In " + m_dm.DB().databaseName() + "  " +
           ctx.branchName + "  " + ctx.localCurrency + "  " + ctx.language.toUpper();
}

void LoginService::announceMessages(const QString& code) {
    if (!loginFlag(m_dm, "Mesaj", "Login Yaptığında Mesajları Kontrol Et"))
        return;
    QueryResult rows;
    // Unread means OKUNDU is null or 0; the count is shown only when it is above zero.
    if (!m_dm.DB().run("SELECT COUNT(*) FROM MESAJ WHERE ALAN = ? AND (OKUNDU IS NULL OR OKUNDU = 0)", {code},
                       &rows) ||
        rows.isEmpty())
        return;
    const int unread = rows.value(0, 0).toInt();
    if (unread > 0)
        m_dm.messages().showMsg(QString::number(unread) + " Adet Okunmamış Mesajınız Var");
}

} // namespace mirava
