/*
 * Declares the "spa" command. run dispatches on the first argument to sell, book, agenda or
 * unschedule, and each of these takes the arguments after the action with the same data module,
 * output and error streams.
 */
#pragma once

#include "Command.h"

namespace mirava {

class SpaCommand : public Command {
public:
    QString name() const override { return QStringLiteral("spa"); }
    QString summary() const override {
        return QStringLiteral("sell a spa service, place, list or unschedule bookings on the agenda");
    }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    int sell(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int book(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int agenda(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int unschedule(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace mirava
