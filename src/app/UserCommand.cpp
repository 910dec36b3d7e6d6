/*
 * Implements the "user" command, which adds users, sets a password and lists users through
 * UserAccounts. run first makes sure the user table exists and lets seedFirstUsers fill an empty
 * one. It then dispatches on the verb together with the exact argument count. Passwords are read
 * by readPassword, which prompts on stderr only at a terminal, so standard output carries just the
 * results.
 */
#include "UserCommand.h"

#include "data/TextTable.h"
#include "datamodule/TFSDM.h"
#include "foundation/ConsoleMessageService.h"
#include "foundation/RegionalFormats.h"
#include "users/UserAccounts.h"

#include <cstdio>

namespace mirava {

namespace {
// At a terminal the password is asked without echo; a script gives it on a line of its own.
bool readPassword(const QString& prompt, QString& password) {
    if (ConsoleMessageService::interactive()) {
        std::fputs((prompt + ": ").toUtf8().constData(), stderr);
        std::fflush(stderr);
    }
    return ConsoleMessageService::readLine(true, password);
}
} // namespace

QString UserCommand::usage() const {
    return QStringLiteral(
        "mirava user add CODE NAME GROUP   add a user to an existing group, without a password\n"
        "mirava user passwd CODE           set a user's password (asked twice)\n"
        "mirava user list                  the users with their group and authority level\n"
        "\n"
        "A user without a password chooses one at the first login. At a terminal the new password\n"
        "is asked twice without echo; otherwise it is read as two lines from standard input.\n"
        "On an empty user table the group GENEL and the supervisor S are created first.\n");
}

int UserCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    UserAccounts accounts(dm);
    if (!accounts.ensureTable()) {
        err << "mirava: the user table could not be prepared\n";
        return 1;
    }
    // The notice of the first user code S is printed only when seedFirstUsers returns true, in the
    // locale's language.
    if (accounts.seedFirstUsers(IsTurkishLocale()))
        err << (IsTurkishLocale() ? "İlk Kullanıcı Kodu S Olarak Eklenmiştir !"
                                  : "As the first User Code \"S\" Added!")
            << '\n';
    const QString verb = args.value(0);
    // add needs CODE, NAME and GROUP, so four arguments counting the verb; a name with spaces must
    // be quoted.
    if (verb == "add" && args.size() == 4)
        return add(dm, args, out, err);
    if (verb == "passwd" && args.size() == 2)
        return passwd(dm, args[1], out, err);
    if (verb == "list" && args.size() == 1)
        return list(dm, out);
    err << "mirava: usage:\n" << usage();
    return 2;
}

int UserCommand::add(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QString error;
    if (!UserAccounts(dm).addUser(args[1], args[2], args[3], &error)) {
        err << "mirava: " << error << '\n';
        return 1;
    }
    // The code is printed trimmed.
    out << "added " << args[1].trimmed() << '\n';
    return 0;
}

int UserCommand::passwd(TFSDM& dm, const QString& code, QTextStream& out, QTextStream& err) {
    UserAccounts accounts(dm);
    // An unknown code is refused before any password is asked.
    const auto account = accounts.findUser(code);
    if (!account) {
        err << "mirava: Kullanıcı kodu geçersiz!\n";
        return 1;
    }
    QString password;
    QString repeated;
    // The repeated password is not read when reading the first one fails.
    if (!readPassword(QStringLiteral("Yeni Şifre"), password) ||
        !readPassword(QStringLiteral("Yeni Şifre (Tekrar)"), repeated)) {
        err << "mirava: the new password was not given twice\n";
        return 1;
    }
    // The match is checked before emptiness, so two empty lines give the message asking for a new
    // password.
    if (password != repeated) {
        err << "mirava: Girdiğiniz yeni şifre ile tekrar girilen yeni şifre uyuşmamaktadır!\n";
        return 1;
    }
    if (password.isEmpty()) {
        err << "mirava: Yeni şifreyi giriniz.\n";
        return 1;
    }
    if (!accounts.setPassword(account->id, password)) {
        err << "mirava: the password could not be stored\n";
        return 1;
    }
    out << "password of " << account->code << " changed\n";
    return 0;
}

int UserCommand::list(TFSDM& dm, QTextStream& out) {
    TextTable table(
        {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("GRUBU"), QStringLiteral("YETKISI")});
    // One row per user, in the order that users() returns them.
    for (const UserAccount& account : UserAccounts(dm).users())
        table.addRow({account.code, account.name, account.group, QString::number(account.level)});
    out << table.render();
    return 0;
}

} // namespace mirava
