/*
 * Implements the "monthly-run" command. It parses a year and month plus two optional switches, and
 * runs MonthlyRuns' payments and/or accruals for that month. Each run prints its counts of
 * created, updated, deleted and kept rows. When neither switch is given, both run, payments first.
 * A MiravaError from either one stops the command with exit code 1.
 */
#include "MonthlyRunCommand.h"

#include "foundation/MiravaError.h"
#include "members/MonthlyRuns.h"

namespace mirava {

QString MonthlyRunCommand::usage() const {
    return QStringLiteral(
        "mirava monthly-run --year Y --month M [--payments] [--accruals]\n"
        "\n"
        "--payments  the contracts' payment schedule rows of the month (\"Ödeme Kayıtlarını Oluştur\")\n"
        "--accruals  the daily-usage accruals of the month (\"Tahakkukları Oluştur\")\n"
        "Both run when neither is named, payments first. Each run is one transaction: a contract whose\n"
        "currency has no rate on the month's last day stops it and nothing of it is kept. Rows not yet\n"
        "realised are rewritten when a month is run again; realised rows are never changed.\n");
}

int MonthlyRunCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    int year = 0, month = 0;
    bool payments = false, accruals = false, ok = true;
    // Parsing stops at the first unknown option. A non-numeric --year or --month also stops it,
    // because toInt clears ok.
    for (int i = 0; ok && i < args.size(); ++i) {
        if (args[i] == QLatin1String("--payments"))
            payments = true;
        else if (args[i] == QLatin1String("--accruals"))
            accruals = true;
        else if (args[i] == QLatin1String("--year") && i + 1 < args.size())
            year = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--month") && i + 1 < args.size())
            month = args[++i].toInt(&ok);
        else
            ok = false;
    }
    // A missing --year or --month leaves 0, which these range checks reject; for example, month 13
    // or year 1899 both show the usage message.
    if (!ok || year < 1900 || month < 1 || month > 12) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    if (!payments && !accruals)
        payments = accruals = true;
    // For example, a run with 3 created, 1 updated, 0 deleted and 2 kept prints "…: 3 created, 1
    // updated, 0 deleted, 2 realised kept".
    const auto report = [&out](const QString& done, const MonthlyRunResult& r) {
        out << done
            << QStringLiteral(": %1 created, %2 updated, %3 deleted, %4 realised kept\n")
                   .arg(r.created)
                   .arg(r.updated)
                   .arg(r.deleted)
                   .arg(r.kept);
    };
    try {
        MonthlyRuns runs(dm);
        // If the payments run throws, its report is not printed and the accruals are never
        // attempted.
        if (payments)
            report(MonthlyRuns::paymentsDoneText(year, month), runs.payments(year, month));
        if (accruals)
            report(MonthlyRuns::accrualsDoneText(year, month), runs.accruals(year, month));
    } catch (const MiravaError& e) {
        err << "mirava: " << e.text() << '\n';
        return 1;
    }
    return 0;
}

} // namespace mirava
