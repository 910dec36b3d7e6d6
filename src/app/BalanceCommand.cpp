/*
 * Prints one member's balances as of today. The single argument is looked up as a card number or a
 * member number through MemberSearch. The matched member's figures are read through MemberBalances
 * and written as a two-column table under a line naming the member. A bad argument count exits
 * with status 2; a failed read, no match or an ambiguous match exits with 1.
 */
#include "BalanceCommand.h"

#include "account/MemberBalances.h"
#include "data/TextTable.h"
#include "datamodule/TFSDM.h"
#include "members/MemberSearch.h"

#include <QDate>
#include <cmath>

namespace mirava {

namespace {

// Two decimals, and no "-0.00" for sums that cancel.
QString amount(double value) {
    // Anything smaller than half a cent would print as zero anyway; e.g. -0.003 becomes 0.0 here
    // and prints "0.00", where the plain format would give "-0.00".
    return QString::number(std::abs(value) < 0.005 ? 0.0 : value, 'f', 2);
}

} // namespace

QString BalanceCommand::usage() const {
    return QStringLiteral(
        "mirava balance MEMBER   the balances of the member with card number or number MEMBER today\n"
        "\n"
        "A debt is positive, a credit negative:\n"
        "  TOPLAMBORCU  instalments due up to today and not yet paid\n"
        "  EXTRABORCU   extra sales less their payments\n"
        "  BAKIYE       TOPLAMBORCU + EXTRABORCU, the balance the desk shows\n"
        "  UYELIKBORCU  every unpaid instalment of the member's contracts\n"
        "  HESAPBAKIYE  charges less payments over the whole account\n"
        "  SPABAKIYE    charges less collections at the spa's cash desk\n"
        "  BONUS        bonus earned by desk sales\n");
}

int BalanceCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1 || args.first().trimmed().isEmpty()) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
    // Trimmed so " 1234 " finds the same member as "1234"; the check above already rejects an
    // argument made only of spaces.
    const QString text = args.first().trimmed();
    MemberSearch search(dm.DB());
    const auto members = search.byCardOrNumber(text);
    if (!members) {
        err << "mirava: the members could not be read: " << search.lastError() << '\n';
        return 1;
    }
    if (members->isEmpty()) {
        err << "mirava: no member has the card number or number " << text << '\n';
        return 1;
    }
    // Two matches mean the text is one member's card number and another member's number, and
    // firstIsCard picks which entry is the card match. E.g. for text 1234, if entry 0 has card
    // number 1234, entry 0 is named as the card holder and entry 1 as the number match.
    if (members->size() > 1) {
        const bool firstIsCard = members->at(0).cardNumber == text;
        err << "mirava: " << text << " is the card number of member " << members->at(firstIsCard ? 0 : 1).id
            << " and the number of member " << members->at(firstIsCard ? 1 : 0).id
            << "; give the other card number\n";
        return 1;
    }
    const MemberMatch& member = members->first();
    MemberBalances balances(dm.DB());
    const auto balance = balances.read(member.id, QDate::currentDate());
    if (!balance) {
        err << "mirava: the balances could not be read: " << balances.lastError() << '\n';
        return 1;
    }
    out << member.id << ' ' << member.firstName << ' ' << member.surname;
    if (!member.cardNumber.isEmpty())
        out << " (" << member.cardNumber << ')';
    out << '\n';
    TextTable table({QStringLiteral("BAKIYE"), QStringLiteral("TUTAR")});
    table.addRow({QStringLiteral("TOPLAMBORCU"), amount(balance->dueInstalments)});
    table.addRow({QStringLiteral("EXTRABORCU"), amount(balance->extraBalance)});
    table.addRow({QStringLiteral("BAKIYE"), amount(balance->total())});
    table.addRow({QStringLiteral("UYELIKBORCU"), amount(balance->membershipDebt)});
    table.addRow({QStringLiteral("HESAPBAKIYE"), amount(balance->accountBalance)});
    table.addRow({QStringLiteral("SPABAKIYE"), amount(balance->spaBalance)});
    table.addRow({QStringLiteral("BONUS"), amount(balance->earnedBonus)});
    out << table.render();
    return 0;
}

} // namespace mirava
