/*
 * Implements "member find TEXT". It searches members through MemberSearch and prints the matches
 * as a table of number, names, card number and status, followed by a row count. Bad arguments exit
 * with 2, and a failed read exits with 1.
 */
#include "MemberCommand.h"

#include "data/TextTable.h"
#include "datamodule/TFSDM.h"
#include "members/MemberSearch.h"

namespace mirava {

QString MemberCommand::usage() const {
    return QStringLiteral(
        "mirava member find TEXT   the members whose name, identity number or card number contains TEXT\n"
        "\n"
        "Case and Turkish letters do not matter (\"isik\" finds \"Işık\"); every character of TEXT,\n"
        "\"%\" and \"_\" too, stands for itself. The members are listed by first name and surname with\n"
        "their number, card number and status (A active, P passive).\n");
}

int MemberCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    // "find" may come with no text here, because the blank-text check below gives that case its
    // own message.
    if (args.value(0) != "find" || args.size() > 2) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    const QString text = args.value(1);
    // Text made only of spaces counts as missing. The untrimmed text is what gets passed on to the
    // search.
    if (text.trimmed().isEmpty()) {
        err << "mirava: member find needs the text to search for\n";
        return 2;
    }
    MemberSearch search(dm.DB());
    const auto members = search.find(text, 0);
    // An empty optional means the query failed; an empty list is a valid result and prints "(0
    // rows)".
    if (!members) {
        err << "mirava: the members could not be read: " << search.lastError() << '\n';
        return 1;
    }
    TextTable table({QStringLiteral("UYEID"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                     QStringLiteral("KARTNO"), QStringLiteral("AKTIF")});
    for (const MemberMatch& member : *members)
        table.addRow(
            {QString::number(member.id), member.firstName, member.surname, member.cardNumber, member.status});
    out << table.render() << QStringLiteral("(%1 rows)\n").arg(members->size());
    return 0;
}

} // namespace mirava
