/*
 * Implements the "spa" command. run reads the action from the first argument and passes the
 * remaining arguments to sell, book, agenda or unschedule. sell checks that the member exists and
 * has SpaSale record the sale. book fills a BookingPlacement for BookingPlacer. agenda prints
 * AgendaEntries of a day or week as tab-separated lines. unschedule can log a user in before
 * AgendaUnscheduling takes a booking off. Malformed arguments return 2 with the usage, refusals
 * and failures return 1 with a reason, and success returns 0.
 */
#include "SpaCommand.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "foundation/ConsoleMessageService.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaEntries.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/BookingPlacer.h"
#include "spa/EntryLook.h"
#include "spa/SpaSale.h"
#include "users/LoginService.h"

#include <QDateTime>
#include <QSqlError>

namespace mirava {

namespace {

// Accepts only ints above 0, so "0", "-3" and "abc" all fail. id is written even when false is
// returned.
bool spaPositiveId(const QString& text, int& id) {
    bool ok = false;
    id = text.toInt(&ok);
    return ok && id > 0;
}

// book's options as parsed; an id of 0 means that option was not given.
struct SpaBookArguments {
    int entryId = 0;
    QDateTime start;
    int staffId = 0;
    int roomId = 0;
    int equipmentId = 0;
    bool overCapacity = false;
};

// Accepts one positional entry id and the options in any order. An option given twice keeps its
// last value.
bool parseSpaBook(const QStringList& args, SpaBookArguments& parsed) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // --over-capacity is the only option that takes no value.
        if (arg == QLatin1String("--over-capacity")) {
            parsed.overCapacity = true;
            continue;
        }
        if (arg.startsWith(QLatin1String("--"))) {
            // Every other option starting with "--" needs a value, so one given as the last
            // argument fails the parse.
            if (i + 1 >= args.size())
                return false;
            const QString value = args.at(++i);
            if (arg == QLatin1String("--start")) {
                // The start must match the format exactly, as in "2026-12-01 09:30"; seconds or a
                // 'T' separator make it invalid.
                parsed.start = QDateTime::fromString(value.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
                if (!parsed.start.isValid())
                    return false;
            } else if (arg == QLatin1String("--staff")) {
                if (!spaPositiveId(value, parsed.staffId))
                    return false;
            } else if (arg == QLatin1String("--room")) {
                if (!spaPositiveId(value, parsed.roomId))
                    return false;
            } else if (arg == QLatin1String("--equipment")) {
                if (!spaPositiveId(value, parsed.equipmentId))
                    return false;
            } else {
                return false;
            }
        } else if (parsed.entryId == 0) {
            if (!spaPositiveId(arg, parsed.entryId))
                return false;
        } else {
            return false;
        }
    }
    // The entry id and --start are required, while staff, room and equipment may stay 0.
    return parsed.entryId != 0 && parsed.start.isValid();
}

// The columns an entry is shown under, as names.
QString spaEntryResource(const AgendaEntry& e) {
    // Empty names are skipped, so an entry with only staff A and room R gives "A, R".
    QStringList names;
    for (const QString& name : {e.staffName, e.secondStaffName, e.roomName, e.equipmentName}) {
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QString SpaCommand::usage() const {
    return QStringLiteral(
        "mirava spa sell MEMBER SERVICE\n"
        "mirava spa book ID --start \"YYYY-MM-DD HH:MM\" [--staff ID] [--room ID] [--equipment ID]\n"
        "                [--over-capacity]\n"
        "mirava spa agenda --day YYYY-MM-DD [--week]\n"
        "mirava spa unschedule ID --reason TEXT [--user CODE]\n"
        "\n"
        "sell  sells the service (HIZMETID) to the member (UYEID) as pending agenda rows, a package as one\n"
        "      row per content service; prints the new agenda ids.\n"
        "book  places the agenda row ID at the start for the service's duration on the staff member, room\n"
        "      and equipment given, by the agenda's rules: no staff member or equipment booked twice, a "
        "full\n"
        "      room only with --over-capacity. Exits with 1 and the reason when refused.\n"
        "agenda lists the entries of the day (or of its week, Monday to Sunday) by id: time, resources,\n"
        "      member, service and state.\n"
        "unschedule takes the booking ID off the agenda back to the member's pending list, with the reason\n"
        "      logged. It needs the right to delete bookings: --user logs in as CODE (the password is read\n"
        "      from the terminal or a line of standard input). Exits with 1 and the reason when refused.\n");
}

// args.value(0) is empty when there are no arguments, which falls through to the usage.
int SpaCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString action = args.value(0);
    if (action == QLatin1String("sell"))
        return sell(dm, args.mid(1), out, err);
    if (action == QLatin1String("book"))
        return book(dm, args.mid(1), out, err);
    if (action == QLatin1String("agenda"))
        return agenda(dm, args.mid(1), out, err);
    if (action == QLatin1String("unschedule"))
        return unschedule(dm, args.mid(1), out, err);
    err << "mirava: usage:\n" << usage();
    return 2;
}

// Needs exactly MEMBER and SERVICE, both positive ids.
int SpaCommand::sell(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    SaleRequest request;
    if (args.size() != 2 || !spaPositiveId(args.at(0), request.memberId) ||
        !spaPositiveId(args.at(1), request.serviceId)) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // An unknown member id is refused here, with its own message, before any sale is attempted.
    QueryResult member;
    QSqlError error;
    if (!dm.DB().run("SELECT UYEID FROM UYEKART WHERE UYEID = ?", {request.memberId}, &member, nullptr,
                     &error)) {
        err << "mirava: the member could not be read: " << TMiravaDB::errorText(error) << '\n';
        return 1;
    }
    if (member.isEmpty()) {
        err << "refused: no member has the id " << request.memberId << '\n';
        return 1;
    }
    // The sale is recorded under the data module's current user.
    request.userCode = dm.ctx().User;
    const SaleOutcome outcome = SpaSale(dm.DB(), SpaSettings::read(dm)).sell(request);
    if (!outcome.sold) {
        err << "refused: " << outcome.reason << '\n';
        return 1;
    }
    // The new ids are printed space-separated; a package of three content services gives, for
    // example, "sold: 41 42 43".
    QStringList ids;
    for (int id : outcome.ids)
        ids.append(QString::number(id));
    out << "sold: " << ids.join(' ') << '\n';
    return 0;
}

int SpaCommand::book(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    SpaBookArguments parsed;
    if (!parseSpaBook(args, parsed)) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    BookingPlacement placement;
    placement.entryId = parsed.entryId;
    placement.start = parsed.start;
    placement.staffId = parsed.staffId;
    placement.roomId = parsed.roomId;
    placement.equipmentId = parsed.equipmentId;
    placement.overCapacityAccepted = parsed.overCapacity;
    // The current time is taken once here and handed to the placer along with the request.
    placement.now = QDateTime::currentDateTime();
    const PlacementOutcome outcome = BookingPlacer(dm.DB(), SpaSettings::read(dm)).place(placement);
    // Prints the start and finish that the outcome carries, for example "booked: 7 2026-12-01
    // 09:30 - 10:20".
    switch (outcome.kind) {
    case PlacementOutcome::Placed:
        out << "booked: " << parsed.entryId << ' '
            << outcome.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) << " - "
            << outcome.finish.toString(QStringLiteral("HH:mm")) << '\n';
        return 0;
    case PlacementOutcome::Refused:
    // A capacity question cannot be answered on the command line, so it is reported like a
    // refusal. --over-capacity is how a full room is accepted.
    case PlacementOutcome::CapacityQuestion:
        err << "refused: " << outcome.reason << '\n';
        return 1;
    // Failed, and any kind not listed here, leaves the switch and reaches the write-error message
    // below.
    case PlacementOutcome::Failed:
        break;
    }
    err << "mirava: the booking could not be written: " << outcome.reason << '\n';
    return 1;
}

int SpaCommand::agenda(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QDate day;
    bool week = false;
    bool understood = true;
    // The loop stops at the first argument it does not understand; --day given as the last
    // argument counts as not understood. A later --day replaces an earlier one.
    for (int i = 0; i < args.size() && understood; ++i) {
        if (args.at(i) == QLatin1String("--week"))
            week = true;
        else if (args.at(i) == QLatin1String("--day") && i + 1 < args.size())
            day = QDate::fromString(args.at(++i).trimmed(), Qt::ISODate);
        else
            understood = false;
    }
    if (!understood || !day.isValid()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a week starts on Monday. A Thursday (4)
    // moves back 3 days, and last is the following Sunday.
    const QDate first = week ? day.addDays(1 - day.dayOfWeek()) : day;
    const QDate last = week ? first.addDays(6) : day;
    try {
        const QVector<AgendaEntry> entries =
            AgendaEntries(dm.DB(), SpaSettings::read(dm).rateNumber()).load(first, last, false);
        for (const AgendaEntry& e : entries) {
            // A closed entry shows the text for its location instead of a member, and an empty
            // state.
            const QString member = e.closed()
                                       ? EntryLook::closedText(e.location)
                                       : (e.firstName + ' ' + e.surname).trimmed() + " - " + e.cardNumber;
            out << e.id << '\t' << e.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) << '-'
                << e.finish.toString(QStringLiteral("HH:mm")) << '\t' << spaEntryResource(e) << '\t' << member
                << '\t' << e.serviceName << '\t' << (e.closed() ? QString() : EntryLook::stateName(e.durum))
                << '\n';
        }
    } catch (const MiravaError& error) {
        err << "mirava: the agenda could not be read: " << error.text() << '\n';
        return 1;
    }
    return 0;
}

// Takes the booking id first, then the options as pairs. With --user, it logs that user in before
// unscheduling.
int SpaCommand::unschedule(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    int id = 0;
    QString reason;
    QString user;
    // The id must be the first argument; the option pairs then start at index 1.
    bool understood = !args.isEmpty() && spaPositiveId(args.at(0), id);
    // Stepping by two keeps each value from being read as an option; an option with no value after
    // it fails the parse.
    for (int i = 1; understood && i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            understood = false;
        else if (args.at(i) == QLatin1String("--reason"))
            reason = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--user"))
            user = args.at(i + 1);
        else
            understood = false;
    }
    // A missing --reason leaves reason null and gives the usage.
    if (!understood || reason.isNull()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // The rights are those of the user who logs in; without one, none.
    if (!user.isEmpty()) {
        // The prompt goes to err, and only at a terminal; a script gives the password as one line
        // of standard input.
        if (ConsoleMessageService::interactive()) {
            err << QStringLiteral("Şifre: ");
            err.flush();
        }
        QString password;
        ConsoleMessageService::readLine(true, password);
        // When --user is given, a failed login stops the command before anything is changed.
        if (!LoginService(dm, true).login({user, password, QString()}, {}).ok) {
            err << "refused: the login failed\n";
            return 1;
        }
    }
    // An empty string means the booking was taken off; any other string is the reason it was
    // refused.
    const QString refused = AgendaUnscheduling(dm).unschedule(id, reason);
    if (!refused.isEmpty()) {
        err << "refused: " << refused << '\n';
        return 1;
    }
    out << "unscheduled: " << id << '\n';
    return 0;
}

} // namespace mirava
