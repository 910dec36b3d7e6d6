#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class TFSDM;

// The invoice run ("Faturalandır"): for every contract and payer with realised rows up to a day, the
// part of the realised accruals that has been paid and not yet invoiced becomes one invoice row.
// The whole run is one statement in one transaction, so a run writes all its invoices or none, and
// runs of two desks wait for each other: the second finds what the first invoiced.
class InvoiceRun {
public:
    explicit InvoiceRun(TFSDM& dm);

    // The description the setting proposes ("Uyelik" / "Fatura Aciklamasi").
    QString proposedDescription();
    static QString question(const QDate& last);
    static QString noneText();
    static QString doneText(int invoices);

    // The number of invoice rows written, dated `last`. Throws MiravaError with the database's
    // reason; nothing is written then.
    int run(const QDate& last, const QString& description);

private:
    TFSDM& m_dm;
};

} // namespace mirava
