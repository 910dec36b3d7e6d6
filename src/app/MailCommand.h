/*
 * Declares the "mail" command, which sends one mail through the configured mail server; usage and
 * run are in MailCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class MailCommand : public Command {
public:
    QString name() const override { return QStringLiteral("mail"); }
    QString summary() const override {
        return QStringLiteral("send a mail through the configured mail server");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
