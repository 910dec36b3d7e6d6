/*
 * Implements the "invoice-run" command. It reads a required ISO date and an optional description,
 * then lets InvoiceRun invoice the paid, not yet invoiced accruals up to that day. It prints
 * either the "none" text or the count of invoices, and a MiravaError becomes exit code 1.
 */
#include "InvoiceRunCommand.h"

#include "account/InvoiceRun.h"
#include "foundation/MiravaError.h"

#include <QDate>

namespace mirava {

QString InvoiceRunCommand::usage() const {
    return QStringLiteral(
        "mirava invoice-run --date YYYY-MM-DD [--description TEXT]\n"
        "\n"
        "For every contract and payer, invoices the part of the realised accruals up to the day that has\n"
        "been paid and not yet invoiced (\"Faturalandır\"): one invoice row each, dated that day, all in "
        "one\n"
        "transaction. Members whose card is passive are skipped. The description defaults to the setting\n"
        "\"Fatura Aciklamasi\" (\"Aylık Üyelik Bedeli\").\n");
}

int InvoiceRunCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QDate day;
    QString description;
    bool described = false;
    bool ok = true;
    // Parsing stops at the first unknown option, and also at an option that has no value.
    for (int i = 0; ok && i < args.size(); ++i) {
        if (args[i] == QLatin1String("--date") && i + 1 < args.size())
            day = QDate::fromString(args[++i], Qt::ISODate);
        else if (args[i] == QLatin1String("--description") && i + 1 < args.size())
            description = args[++i], described = true;
        else
            ok = false;
    }
    if (!ok || !day.isValid()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    try {
        InvoiceRun run(dm);
        // A --description given as an empty string is still used; only a missing option falls back
        // to the proposed description.
        const int invoices = run.run(day, described ? description : run.proposedDescription());
        // Zero invoices is not an error, and the command still exits with 0.
        out << (invoices == 0 ? InvoiceRun::noneText() : InvoiceRun::doneText(invoices)) << '\n';
    } catch (const MiravaError& e) {
        err << "mirava: " << e.text() << '\n';
        return 1;
    }
    return 0;
}

} // namespace mirava
