/*
 * Declares the "entry" command, which records a member's entry or exit from a card number; usage
 * and run are in EntryCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class EntryCommand : public Command {
public:
    QString name() const override { return QStringLiteral("entry"); }
    QString summary() const override { return QStringLiteral("record a member's entry or exit by card"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
