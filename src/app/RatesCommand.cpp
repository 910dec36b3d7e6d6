/*
 * Implements "rates import" and "rates get". Import chooses a bank, then gets a rate document
 * either from a saved file or by fetching it. It parses the rates and writes them through
 * RateTransfer, with confirmation answered by YesMessageService when --yes is given. Get prints
 * FNGET_KUR for a currency code, day and rate kind, or "NULL" when there is none. Both parse
 * options with rateOptions and rateDay, and bad arguments exit with 2.
 */
#include "RatesCommand.h"

#include "YesMessageService.h"
#include "currency/CurrencyList.h"
#include "currency/ExchangeRates.h"
#include "currency/RateImport.h"
#include "currency/RateTransfer.h"
#include "currency/TcmbCurrencies.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"

#include <QFile>
#include <QHash>

namespace mirava {

namespace {

// "--name value" pairs and bare flags; false when an option is unknown or lacks its value.
bool rateOptions(const QStringList& args, const QStringList& valued, const QStringList& flags,
                 QHash<QString, QString>& options, QStringList& words) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Bare words are collected rather than rejected; each caller decides how many it accepts.
        if (!arg.startsWith(QLatin1String("--"))) {
            words.append(arg);
        } else if (flags.contains(arg)) {
            options.insert(arg, QStringLiteral("1"));
        } else if (valued.contains(arg) && i + 1 < args.size()) {
            options.insert(arg, args[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// A missing --date means today. A --date that is not a valid ISO date yields nullopt, which
// callers show as the usage message.
std::optional<QDate> rateDay(const QHash<QString, QString>& options) {
    if (!options.contains("--date"))
        return QDate::currentDate();
    const QDate day = QDate::fromString(options.value("--date"), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

QString RatesCommand::usage() const {
    return QStringLiteral(
        "mirava rates import [--date YYYY-MM-DD] [--bank tcmb|kktc] [--file PATH] [--yes]\n"
        "mirava rates get CODE [--date YYYY-MM-DD] [--kind N]\n"
        "\n"
        "import   reads the central bank's rates that hold for the day (default today) and writes them\n"
        "         with the business's commission into the daily rates. The bank is the configured one\n"
        "         unless --bank names it; --file reads a saved bank file instead of the bank's site.\n"
        "         The transfer is confirmed with --yes (or on the terminal); a scheduled job importing\n"
        "         the next day's rates runs after the bank's 15:30 announcement.\n"
        "get      prints FNGET_KUR(day, CODE, N): the latest rate of kind N (1-4) not after the day;\n"
        "         N defaults to the kind of \"Dovizli Fiyatta Kur Tipi\". NULL when there is none.\n");
}

// The verb is removed, and the rest of the arguments go to the chosen subcommand.
int RatesCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString verb = args.value(0);
    if (verb == QLatin1String("import"))
        return import(dm, args.mid(1), out, err);
    if (verb == QLatin1String("get"))
        return get(dm, args.mid(1), out, err);
    err << "mirava: usage:\n" << usage();
    return 2;
}

int RatesCommand::import(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QHash<QString, QString> options;
    QStringList words;
    // A parse failure is folded into an empty day, so a single check below covers both cases.
    const auto day = rateOptions(args, {"--date", "--bank", "--file"}, {"--yes"}, options, words)
                         ? rateDay(options)
                         : std::nullopt;
    const QString bankName = options.value("--bank").toLower();
    // Import accepts no bare words. The bank name is compared in lower case, so "TCMB" is
    // accepted.
    if (!day || !words.isEmpty() || (!bankName.isEmpty() && bankName != "tcmb" && bankName != "kktc")) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    const RateBank bank = bankName.isEmpty()   ? RateImportSettings::configuredBank(dm)
                          : bankName == "kktc" ? RateBank::NorthernCyprus
                                               : RateBank::Turkiye;
    // The settings come from the chosen bank, so a --bank override also changes the addresses
    // used.
    const RateImport import(RateImportSettings::read(dm, bank));
    std::optional<RateDocument> document;
    if (options.contains("--file")) {
        QFile file(options.value("--file"));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "mirava: cannot read " << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
        // A saved file stands for the one the bank would have been asked for.
        const QDate fileDay =
            RateFileChoice::forDay(*day, QDateTime::currentDateTime(), import.settings().addresses).fileDay;
        // The file's contents are used as read, labelled with the file name and the day the fetch
        // would have requested.
        document = RateDocument{file.fileName(), fileDay, file.readAll()};
    } else {
        QString failure;
        document = import.fetch(*day, QDateTime::currentDateTime(), &failure);
        if (!document) {
            err << "mirava: " << failure << '\n';
            return 1;
        }
        // Only a fetched NorthernCyprus document has a copy saved; a document read from --file is
        // never copied.
        if (bank == RateBank::NorthernCyprus)
            import.saveCopy(dm, *document);
    }
    YesMessageService yes;
    // The yes service is installed only for --yes; otherwise the data module's current message
    // handling answers the confirmation.
    if (options.contains("--yes"))
        dm.setMessages(&yes);
    try {
        // A file without the rates writes nothing, not even the euro's currency row.
        const QVector<BankRate> rows = import.read(*document);
        // The euro's code returned here is what the TCMB currency list is built from.
        const QString euro = CurrencyList(dm).ensureEuro();
        RateTransfer transfer(dm);
        const bool done =
            bank == RateBank::Turkiye
                ? transfer.fromTcmb(*day, TcmbCurrencies::list(euro, !import.settings().addresses.xml), rows)
                : transfer.fromKktc(*day, rows);
        // Cleared before returning, and also in the catch block, so the data module never keeps a
        // pointer to the local yes service.
        dm.setMessages(nullptr);
        // A false result means the confirmation was declined, which in practice means it was not
        // given.
        if (!done) {
            err << "mirava: the transfer was not confirmed (use --yes)\n";
            return 1;
        }
        // Prints where the rates came from, the done text for the day, and how many rates were
        // written.
        out << document->url << '\n'
            << RateTransfer::doneText(*day) << QStringLiteral(" (%1 rates)\n").arg(transfer.written());
        return 0;
    } catch (const MiravaError& e) {
        dm.setMessages(nullptr);
        err << "mirava: " << e.text() << '\n';
        return 1;
    }
}

int RatesCommand::get(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QHash<QString, QString> options;
    QStringList words;
    const auto day =
        rateOptions(args, {"--date", "--kind"}, {}, options, words) ? rateDay(options) : std::nullopt;
    ExchangeRates rates(dm);
    bool kindOk = true;
    // Without --kind, the kind comes from the configured price rate kind. A non-numeric --kind is
    // rejected below, but the 1-4 range is not checked here.
    const int kind = options.contains("--kind") ? options.value("--kind").toInt(&kindOk)
                                                : ExchangeRates::rateNumber(rates.priceRateKind());
    if (!day || words.size() != 1 || !kindOk) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // No rate found prints "NULL" and still exits with 0. A found rate prints with four decimals;
    // for example, 34.5 prints as "34.5000".
    const std::optional<double> rate = rates.FNGET_KUR(*day, words.first(), kind);
    out << (rate ? QString::number(*rate, 'f', 4) : QStringLiteral("NULL")) << '\n';
    return 0;
}

} // namespace mirava
