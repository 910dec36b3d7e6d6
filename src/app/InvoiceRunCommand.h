/*
 * Declares the "invoice-run" command, which invoices the paid accruals up to a given day; usage
 * and run are in InvoiceRunCommand.cpp.
 */
#pragma once

#include "Command.h"

namespace mirava {

class InvoiceRunCommand : public Command {
public:
    QString name() const override { return QStringLiteral("invoice-run"); }
    QString summary() const override { return QStringLiteral("invoice the paid accruals up to a day"); }
    QString usage() const override;
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
