/*
 * Implements the "maintain" command. It takes no arguments and runs
 * DatabaseMaintenance::GenelBakim, printing each reported step as it happens. It exits with 1 when
 * the maintenance reports failure.
 */
#include "MaintainCommand.h"

#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/TFSDM.h"

namespace mirava {

QString MaintainCommand::usage() const {
    return QStringLiteral("mirava maintain\n"
                          "\n"
                          "Brings the database up to the program's table catalogue, installs every database\n"
                          "object again and runs the one-time repairs. Safe while others work.\n");
}

int MaintainCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!args.isEmpty()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // The callback prints lines such as "[3/10] text" and flushes each one, so progress shows
    // while a long step is still running.
    const bool ok = DatabaseMaintenance(dm).GenelBakim([&out](int step, int steps, const QString& text) {
        out << QStringLiteral("[%1/%2] %3\n").arg(step).arg(steps).arg(text);
        out.flush();
    });
    if (!ok) {
        err << "mirava: some tables could not be brought up to date (see the SQL trace or set "
               "\"Teknik Hata Mesajlarini Uyar\")\n";
        return 1;
    }
    out << "done\n";
    return 0;
}

} // namespace mirava
