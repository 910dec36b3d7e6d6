#pragma once

#include "account/DeskEntry.h"
#include "screens/TFSimple.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mirava {

class FieldBinder;
class MemberChooser;
class TDDSet;

// "İşlem Girişi": a sale, an expense or a payment of a member entered at the desk. The row is edited
// in memory and written by the desk entry rules, sale and payment together.
class TFISLEMGIR : public TFSimple {
    Q_OBJECT
public:
    explicit TFISLEMGIR(TFSDM& dm, QWidget* parent = nullptr);
    ~TFISLEMGIR() override;

    static void registerScreen();

    // The member the entry starts on (the main window's member), 0 for none.
    void presetMember(int memberId);
    int memberId() const;
    TDDSet& row() const { return *m_row; }

    // "&Kaydet" and "Fatura Ya&z".
    void save();
    void saveAndPrint();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildEditors();
    void startRow(const DeskEntryRow& fresh);
    void reloadTransactions();
    void chooseTransaction();
    void showMember();
    void paymentOnlyChanged();
    // True when the row was written and a new one started; `print` prints its invoice.
    bool write(bool print);
    DeskEntryRow entered() const;
    QString memberName(int memberId) const;

    DeskEntry m_desk;
    std::unique_ptr<TDDSet> m_row;
    FieldBinder* m_binder = nullptr;
    QLineEdit* m_card = nullptr;
    QLineEdit* m_key = nullptr;
    MemberChooser* m_member = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_bonus = nullptr;
    QCheckBox* m_paymentOnly = nullptr;
    QWidget* m_transactionLine = nullptr;
    QComboBox* m_transaction = nullptr;
    QComboBox* m_payment = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace mirava
