#pragma once

#include "account/InvoiceTracking.h"
#include "data/TDDSet.h"
#include "screens/TFStdDev.h"

class QComboBox;
class QTabBar;

namespace mirava {

class PaymentCardsBox;

// "Üye Fatura Ödeme Takip": the member account's accruals, invoices and payments of a period, one
// tab per kind. Payments are kept on the card with the member's stored payment cards; the other
// kinds are edited in the list. From here instalments are realised, the monthly runs added and the
// paid accruals invoiced.
class TFUYEFATURA : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUYEFATURA(TFSDM& dm);
    static void registerScreen();

    InvoiceTracking::Tab currentTab() const;
    void showTab(InvoiceTracking::Tab tab);

    // "Gerçekleştir", "İşlemleri Ekle" and "Faturalandır".
    void realise();
    void addMonthlyRows();
    void invoice();
    // The member card of the current row's member.
    void openMemberCard();

    bool Filitrele() override;

protected:
    FormDefaults defaults() const override;
    void RecordShow() override;

private:
    void buildCard();
    void buildCommands();
    void loadContracts();
    QDate periodFirst() const;
    QDate periodLast() const;
    // The refusal of the kind of write a command does when the user lacks its right.
    void requireRight(bool granted, TDDSet::UpdateKind kind) const;

    InvoiceTracking m_tracking;
    QTabBar* m_kinds = nullptr;
    QComboBox* m_contract = nullptr;
    PaymentCardsBox* m_cards = nullptr;
};

} // namespace mirava
