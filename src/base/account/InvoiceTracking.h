#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace mirava {

class SqlDialect;
class TDDSet;
class TFSDM;

// The rules of the invoice and payment tracking ("Üye Fatura Ödeme Takip") over the member
// account: its period, its tabs, the contract choice, the defaults and checks of its rows, and
// realising instalments ("Gerçekleştir").
class InvoiceTracking {
public:
    enum class Tab { All, Accrual, Invoice, Payment };

    explicit InvoiceTracking(TFSDM& dm);

    static QString tabCaption(Tab tab);
    // The tab's condition on the account rows; empty for "Hepsi".
    static QString tabCondition(Tab tab);
    // The kind (ISLEM) a new row of the tab gets; empty on "Hepsi", where nothing is added.
    static QString newRowKind(Tab tab);
    // The period's last day: within the month of its first day.
    static QDate periodLast(const QDate& first, const QDate& last);

    // The contracts to choose from: UYEID (the payer), UUYELIKID and SOZLESME (the contract's text).
    static QString contractChoiceSql();

    // Binds the rules to the screen's dataset; `currentTab` tells the tab at the time a row is added.
    void attach(TDDSet& rows, std::function<Tab()> currentTab, std::function<QDate()> today);

    static QString realiseQuestion();
    static QString nothingRealisedText();
    static QString realisedText(int count);
    // Marks the rows among `ids` not yet realised as paid today, in one transaction; how many were.
    // Throws MiravaError with the database's reason.
    int realise(const QList<int>& ids, const QDate& today);

private:
    int payerOf(int contractId);

    TFSDM& m_dm;
};

} // namespace mirava
