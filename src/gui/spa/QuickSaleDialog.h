#pragma once

#include "spa/QuickMember.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace mirava {

class TFSDM;

// "Hızlı Satış": the member a walk-in sale is for, found among the members or added on the spot.
// Without a hotel connection the room fields stay hidden.
class QuickSaleDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuickSaleDialog(TFSDM& dm, QWidget* parent = nullptr);

    // The member of the sale, or 0 when the person cancelled or the dialog may not open.
    static int ask(TFSDM& dm, QWidget* parent);

    int memberId() const { return m_memberId; }
    QLineEdit* field(const QString& objectName) const;
    void proposeCard();
    // "Üye Seç...": the members matching what was typed; one is taken when chosen.
    void chooseMember();
    void accept() override;

private:
    QuickMember::Input input() const;
    void take(const MemberPanel::Member& member);

    TFSDM& m_dm;
    QuickMember m_quick;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_card = nullptr;
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_surname = nullptr;
    QLineEdit* m_room = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_note = nullptr;
    QLineEdit* m_nationality = nullptr;
    QLineEdit* m_agency = nullptr;
    QComboBox* m_gender = nullptr;
    int m_chosen = 0; // a member taken from the list, until the card number changes
    int m_memberId = 0;
};

} // namespace mirava
