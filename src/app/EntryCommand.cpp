/*
 * Implements the "entry" command, which records a card read for one member. It parses the card and
 * the optional contract and key, then finds the member by card through EntryDesk and reads his
 * contract tiles for the current moment. It picks one tile and passes a CardRead VisitRequest to
 * VisitRecorder, which decides whether this is an entry, an exit, a repeat or a refusal. Exit
 * codes are 2 for bad arguments, 1 for a failed read, a refusal or a failed record, and 0 for an
 * entry, an exit or a repeated read.
 */
#include "EntryCommand.h"

#include "data/TextTable.h"
#include "datamodule/TFSDM.h"
#include "entry/EntryDesk.h"
#include "entry/VisitRecorder.h"

#include <QDateTime>

namespace mirava {

namespace {

// A contractId of 0 means no contract was named, because the parser rejects an explicit value of 0
// or less.
struct EntryArguments {
    QString card;
    int contractId = 0;
    QString keyNumber;
};

// Options may come in any order; the first bare word that is not blank becomes the card, trimmed.
// For example, "1234 --contract 7 --key 12" gives card "1234", contract 7 and key "12". A second
// bare word, an unknown "--" option, "--contract 0" or "--contract x" each fail. When an option is
// repeated, its last value wins.
bool parseEntryArguments(const QStringList& args, EntryArguments& parsed) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--contract") || arg == QLatin1String("--key")) {
            if (i + 1 >= args.size())
                return false;
            // The pre-increment consumes the value so it is never taken as the card, even when it
            // starts with "--".
            const QString value = args.at(++i);
            if (arg == QLatin1String("--key")) {
                parsed.keyNumber = value;
                continue;
            }
            bool isNumber = false;
            parsed.contractId = value.toInt(&isNumber);
            if (!isNumber || parsed.contractId <= 0)
                return false;
        } else if (parsed.card.isEmpty() && !arg.startsWith(QLatin1String("--")) &&
                   !arg.trimmed().isEmpty()) {
            parsed.card = arg.trimmed();
        } else {
            return false;
        }
    }
    // The options alone are not enough, because a card number is required.
    return !parsed.card.isEmpty();
}

// Used only for the DURUM column of the table shown when the choice of contract is ambiguous.
QString entryTileState(const EntryTile& tile) {
    return tile.inside() ? QStringLiteral("inside") : QStringLiteral("outside");
}

} // namespace

QString EntryCommand::usage() const {
    return QStringLiteral(
        "mirava entry CARD [--contract ID] [--key N]\n"
        "\n"
        "Records the entry of the member with card number CARD on his running contract, or his exit when\n"
        "he is inside on it, by the desk's rules (card and contract active, the type's entry hours, the\n"
        "monthly quota; an exit is never refused). Entry or exit is decided while the contract is locked,\n"
        "so card reads at several turnstiles take turns. A read within the seconds of the working\n"
        "parameter Giris / \"Kart Tekrar Okuma Aralığı (Saniye, 0 = Kapalı)\" (default 5) after the\n"
        "member's last entry or exit on the contract does nothing (a card read twice). Prints what was\n"
        "done; exits with 1 when refused.\n"
        "--contract ID  the contract (UUYELIKID) when the member has several\n"
        "--key N        the locker key handed out with the entry\n");
}

int EntryCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    EntryArguments parsed;
    if (!parseEntryArguments(args, parsed)) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // Taken once, so the tiles and the visit request are judged at the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    EntryDesk desk(dm.DB());
    const auto members = desk.findByCard(parsed.card);
    if (!members) {
        err << "mirava: the member could not be read: " << desk.lastError() << '\n';
        return 1;
    }
    // An unknown card and a card shared by several members are both refused, because a card read
    // must identify one person.
    if (members->size() != 1) {
        err << (members->isEmpty()
                    ? QStringLiteral("refused: no member has the card number %1\n")
                    : QStringLiteral("refused: the card number %1 belongs to several members\n"))
                   .arg(parsed.card);
        return 1;
    }
    const EntryMember& member = members->first();
    auto tiles = desk.tiles(member.id, now);
    if (!tiles) {
        err << "mirava: the contracts could not be read: " << desk.lastError() << '\n';
        return 1;
    }
    // A card passes on a contract; an open visit without one is closed at the desk's screen.
    tiles->removeIf([](const EntryTile& tile) { return tile.openVisitOnly; });
    // The chosen tile is the one whose contract matches the --contract value. When no contract is
    // named, it is the only tile, and only if exactly one is left after the filter above.
    const EntryTile* chosen = nullptr;
    for (const EntryTile& tile : *tiles) {
        if (tile.contractId == parsed.contractId || (parsed.contractId == 0 && tiles->size() == 1))
            chosen = &tile;
    }
    if (!chosen) {
        // A named contract that matches no tile is reported with its number, the same way as
        // having no contracts at all.
        if (tiles->isEmpty() || parsed.contractId != 0) {
            err << "refused: " << member.fullName() << " has no running contract"
                << (parsed.contractId != 0 ? QStringLiteral(" %1").arg(parsed.contractId) : QString())
                << '\n';
            return 1;
        }
        // Several contracts and none named: each one is listed with its type and inside/outside
        // state, so the caller can rerun with --contract.
        TextTable table({QStringLiteral("UUYELIKID"), QStringLiteral("UYELIKTIPI"), QStringLiteral("DURUM")});
        for (const EntryTile& tile : *tiles)
            table.addRow({QString::number(tile.contractId), tile.typeName, entryTileState(tile)});
        err << "refused: " << member.fullName()
            << " has several running contracts; choose one with --contract\n"
            << table.render();
        return 1;
    }
    VisitRequest request;
    request.memberId = member.id;
    request.contractId = chosen->contractId;
    request.action = VisitRequest::CardRead;
    request.now = now;
    request.keyNumber = parsed.keyNumber;
    // The request carries the repeat window, so a second read inside it comes back as Repeated
    // instead of toggling entry and exit.
    request.repeatSeconds = EntryDesk::repeatedReadSeconds(dm.params());
    // The recorder itself decides between entry and exit for this contract, so the command never
    // chooses the action.
    const VisitOutcome outcome = VisitRecorder(dm.DB()).record(request);
    const QString contract = QStringLiteral("%1 %2, contract %3 (%4)")
                                 .arg(QString::number(member.id), member.fullName(),
                                      QString::number(chosen->contractId), chosen->typeName);
    switch (outcome.kind) {
    case VisitOutcome::Entered:
    case VisitOutcome::Left:
        out << (outcome.kind == VisitOutcome::Entered ? "entry" : "exit") << " recorded: " << contract
            << ", visit " << outcome.visitId << '\n';
        return 0;
    // A repeated read still exits with 0, because it is a harmless duplicate and not a refusal.
    case VisitOutcome::Repeated:
        out << "nothing done: repeated read: " << contract << '\n';
        return 0;
    case VisitOutcome::Refused:
        err << "refused: " << outcome.reason << '\n';
        return 1;
    // Failed, like any kind not listed here, falls through to the generic error after the switch.
    case VisitOutcome::Failed:
        break;
    }
    err << "mirava: the visit could not be recorded: " << outcome.reason << '\n';
    return 1;
}

} // namespace mirava
