/*
 * Declares the "user" command. run prepares the user table and dispatches to add, passwd and list;
 * passwd takes only the code, and list writes only to out.
 */
#pragma once

#include "Command.h"

namespace mirava {

class UserCommand : public Command {
public:
    QString name() const override { return QStringLiteral("user"); }
    QString summary() const override { return QStringLiteral("add users, set passwords, list users"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    int add(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int passwd(TFSDM& dm, const QString& code, QTextStream& out, QTextStream& err);
    int list(TFSDM& dm, QTextStream& out);
};

} // namespace mirava
