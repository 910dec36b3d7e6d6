#pragma once

#include "members/ContractPeriod.h"
#include "members/ContractRules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace mirava {

class SqlDialect;
class TDDSet;
class TFSDM;

// The rules of a contract (KRUYEUYELIK) and of its freezes (KRUYELIK_DONDURMA) on their datasets: the
// defaults of a new contract, what follows a change of holder, type, dates, currency, discount or
// instalment plan, the fields a contract with transactions keeps, who may delete an old contract, and the
// payment summary. `attach` binds them to a dataset, so a screen, a command or a test sees the same rules.
class ContractStore {
public:
    struct Price {
        double amount = 0;
        QString currency;
    };
    // Read from the member account rows of the contract; the _DVZ values convert with the contract's rate.
    struct PaymentSummary {
        double collected = 0; // TAHSILAT of realised rows
        double invoiced = 0;  // FATURA: FATURALANAN of realised rows
        int rows = 0;         // ADET: every row of the contract
        double collectedRated = 0;
        double invoicedRated = 0;
        double remaining = 0; // KALANTAHSILAT
        double remainingRated = 0;
    };

    static constexpr const char* kOldContractDeleteRights = "Gecmis Tarihli Uyelik Silme";

    explicit ContractStore(TFSDM& dm);

    // "Yeni Sözleşme Oluştur" of the member card: the member becomes the holder of the next new
    // contract, once.
    static void rememberHolder(int memberId);
    static std::optional<int> takeRememberedHolder();
    // The label a locked field is named by in its refusal.
    static QString fieldLabel(const QString& field);
    // The contract list's columns: the row and the names of its members, type, reason and plan.
    static QString contractColumns();
    // The freeze rows' columns: the row, the days it keeps the member away and who recorded it; `named`
    // adds the contract's text as SOZLESME.
    static QString freezeColumns(const SqlDialect& dialect, bool named = false);
    // How the freeze list names a contract: "Söz:" + number + " - " + type + " (" + holder's name + ") ",
    // then " (" + second member's name + ") " when there is one; `contractId` is an SQL expression.
    static QString contractText(const QString& contractId);

    // Binds the contract rules to a dataset over KRUYEUYELIK (selected with contractColumns()).
    void attach(TDDSet& contracts);
    // Binds the freeze rules to a dataset over KRUYELIK_DONDURMA; with the contract dataset the freezes
    // belong to, a new freeze asks for a monthly type and the contract's dates follow every saved or
    // deleted freeze.
    void attachFreezes(TDDSet& freezes, TDDSet* contracts);

    void applyNewContractDefaults(TDDSet& contracts);
    // STARIH and FIILI_BTARIH from the type, the start and the contract's freezes.
    void recomputeDates(TDDSet& contracts);
    void changeType(TDDSet& contracts);
    // The valid price is read again; a contract without a currency takes the price's.
    void reloadPrice(TDDSet& contracts);
    void changeCurrency(TDDSet& contracts);
    // The rate of a contract's currency on the contract date: 1 for the local currency, else the latest
    // rate up to the date of "Dovizli Fiyatta Kur Tipi"'s kind, kept as it is (a rate below 1 included).
    // A currency without a positive rate by then is refused, and so is any currency without a date.
    double contractRate(const QDate& date, const QString& currency);
    void recomputeAmount(TDDSet& contracts);
    std::optional<Price> validPrice(const QVariant& typeId, const QDate& contractDate);
    int transactionCount(const QVariant& contractId);
    PaymentSummary summary(const QVariant& contractId, double amount, double rate);
    QVector<ContractPeriod::Freeze> freezesOf(const QVariant& contractId);
    // Refuses a field a contract with transactions keeps.
    void requireChangeable(const TDDSet& contracts, const QString& field, const QVariant& value);
    // A contract dated before today is deleted only with the right to.
    void requireDeletable(const TDDSet& contracts);
    // A freeze needs a membership type, and a monthly one.
    void requireFreezable(const TDDSet& contracts);
    // The type as the card describes it: "12 Ay, Giriş Sınırı: 20, Fiyat: 12.000,00 TL, Duble".
    QString typeDescription(const QVariant& typeId, const QDate& contractDate);
    // "Bitiş Tarihine \"X\" Gün Kala Renklendir".
    int warningDays();

private:
    struct TypeFacts {
        int duration = 0;
        int unit = ContractPeriod::kMonthly;
        QVariant entries;
    };
    std::optional<TypeFacts> typeFacts(const QVariant& typeId);
    std::optional<double> rate(const QDate& date, const QString& currency);
    void contractChanged(TDDSet& contracts, const QString& field, const QVariant& previous);
    void freezeDatesFollow(TDDSet& freezes, const QString& field, const QVariant& value);
    void afterFreezeWritten(TDDSet* contracts);

    TFSDM& m_dm;
};

} // namespace mirava
