#pragma once

#include "screens/TFStdDev.h"

class QFormLayout;
class QLineEdit;
class QVBoxLayout;

namespace mirava {

// "Kullanıcı Tanımları": the users (never the groups) with their group, branches and working
// options. A typed password is stored as a hash when the card is saved; the stored one is never read.
// The list cannot be printed, and a user is deleted together with its rights.
class TFUserSimple : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUserSimple(TFSDM& dm);

    QAction* AYazdir;

    // Commands.
    void Yazdir();
    void openGroup();
    void chooseBranches();

protected:
    TFUserSimple(TFSDM& dm, const QString& formName);

    bool DeleteRecords() override;
    void UpdateBatch_DigerDetayTablolar() override;
    void CancelBatch_DigerDetayTablolar() override;

    QFormLayout* m_form;
    QVBoxLayout* m_card;

private:
    QLineEdit* m_password;
};

} // namespace mirava
