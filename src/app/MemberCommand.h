/*
 * Declares the "member" command, which finds members by name, identity or card number; usage and
 * run are in MemberCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class MemberCommand : public Command {
public:
    QString name() const override { return QStringLiteral("member"); }
    QString summary() const override {
        return QStringLiteral("find members by name, identity or card number");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
