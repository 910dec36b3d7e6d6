/*
 * Implements the "passivate" command in two modes. By default, AutoPassivation reads the candidate
 * members without a running contract, sets them passive unless this is a dry run, and lists the
 * affected members. With --card-dates, CardDatePassivation updates each card's status by its
 * membership end as of today and prints the counts. The two modes cannot be combined.
 */
#include "PassivateCommand.h"

#include "data/QueryResult.h"
#include "data/TextTable.h"
#include "datamodule/TFSDM.h"
#include "members/AutoPassivation.h"
#include "members/CardDatePassivation.h"

#include <QDate>

namespace mirava {

namespace {

// Candidate rows are read first; setPassive then gets their UYEID values and reports back which
// members it actually set passive.
int passivateWithoutContract(TFSDM& dm, bool dryRun, QTextStream& out, QTextStream& err) {
    AutoPassivation passivation(dm.DB());
    QueryResult rows;
    if (!passivation.read(rows)) {
        err << "mirava: the members could not be read: " << passivation.lastError() << '\n';
        return 1;
    }
    QList<int> members;
    for (int r = 0; r < rows.rowCount(); ++r)
        members.append(rows.value(r, "UYEID").toInt());
    // Starts as every candidate, so a dry run lists them all. A real run replaces it with the
    // members setPassive actually changed.
    QList<int> passivated = members;
    if (!dryRun && !passivation.setPassive(members, &passivated)) {
        err << "mirava: the members could not be set passive: " << passivation.lastError() << '\n';
        return 1;
    }
    TextTable table(
        {QStringLiteral("UYEID"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("KARTNO")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Only rows whose member is in the passivated list are shown, so the table matches the
        // count printed below.
        if (passivated.contains(rows.value(r, "UYEID").toInt()))
            table.addRow({rows.value(r, "UYEID").toString(), rows.value(r, "ADI").toString(),
                          rows.value(r, "SOYADI").toString(), rows.value(r, "KARTNO").toString()});
    }
    out << table.render()
        << (dryRun ? QStringLiteral("(%1 members would be set passive)\n")
                   : QStringLiteral("(%1 members set passive)\n"))
               .arg(passivated.size());
    return 0;
}

int passivateByCardDates(TFSDM& dm, QTextStream& out, QTextStream& err) {
    CardDatePassivation passivation(dm.DB());
    CardDateResult result;
    // Today's date is the reference: an end date of today or later keeps a card active, per the
    // usage text.
    if (!passivation.run(QDate::currentDate(), &result)) {
        err << "mirava: the member cards could not be updated: " << passivation.lastError() << '\n';
        return 1;
    }
    out << QStringLiteral("%1 cards active, %2 cards passive by their membership end\n")
               .arg(result.activated)
               .arg(result.passivated);
    return 0;
}

} // namespace

QString PassivateCommand::usage() const {
    return QStringLiteral(
        "mirava passivate [--dry-run]\n"
        "mirava passivate --card-dates\n"
        "\n"
        "Sets passive (P) the active member cards whose member is neither holder nor second member of\n"
        "an active contract that has not ended (a contract runs through its last day), all in one\n"
        "transaction, and lists them.\n"
        "--dry-run     only lists the members that would be set passive\n"
        "--card-dates  instead sets each card with a membership end on the card (UYEBITIS) active when\n"
        "              that end is today or later, else passive (\"Üyeliği Bitenleri Pasife Al\")\n");
}

int PassivateCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    // Arguments must match exactly, so "--card-dates --dry-run" falls through to the usage
    // message.
    if (args == QStringList{QStringLiteral("--card-dates")})
        return passivateByCardDates(dm, out, err);
    if (!args.isEmpty() && args != QStringList{QStringLiteral("--dry-run")}) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // At this point a non-empty argument list can only be exactly "--dry-run".
    return passivateWithoutContract(dm, !args.isEmpty(), out, err);
}

} // namespace mirava
