/*
 * Implements the "mail send" command. It collects option pairs after the verb, requires --to and
 * --subject, and checks that any attachment is an existing file before sending. SendMail does the
 * sending, and a MiravaError from it becomes exit code 1. Success prints a fixed confirmation
 * line.
 */
#include "MailCommand.h"

#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "messaging/SendMail.h"

#include <QFileInfo>
#include <QHash>

namespace mirava {

QString MailCommand::usage() const {
    return QStringLiteral(
        "mirava mail send --to ADDRESS --subject TEXT [--body TEXT] [--attach FILE]\n"
        "\n"
        "Sends one mail through the mail server of the working parameters (section \"MailServer\",\n"
        "encryption in \"Rapor Mail\"). --to may list several addresses separated by \";\" or \",\".\n");
}

// The data module is not used here; SendMail gets everything else it needs through its own
// arguments.
int MailCommand::run(TFSDM&, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QStringList valued{"--to", "--subject", "--body", "--attach"};
    QHash<QString, QString> options;
    bool understood = args.value(0) == QLatin1String("send");
    // Options are read in pairs starting after "send". An unknown name or a missing value stops
    // the loop and leads to the usage message.
    for (int i = 1; understood && i < args.size(); i += 2) {
        understood = valued.contains(args[i]) && i + 1 < args.size();
        // QHash::insert replaces an existing key, so a repeated option keeps its last value.
        if (understood)
            options.insert(args[i], args[i + 1]);
    }
    // A missing --body is not checked and is sent as an empty body.
    if (!understood || !options.contains("--to") || !options.contains("--subject")) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    const QString attachment = options.value("--attach");
    // A scripted send must not go out quietly without the file it was told to carry.
    if (!attachment.isEmpty() && !QFileInfo(attachment).isFile()) {
        err << "mirava: cannot read " << attachment << '\n';
        return 1;
    }
    try {
        SendMail(options.value("--to"), options.value("--subject"), options.value("--body"), {}, true, 1,
                 attachment);
    } catch (const MiravaError& e) {
        err << "mirava: " << e.text() << '\n';
        return 1;
    }
    // Printed only when SendMail returned without throwing.
    out << "Mesaj Gönderildi.\n";
    return 0;
}

} // namespace mirava
