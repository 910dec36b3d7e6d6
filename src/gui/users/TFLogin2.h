#pragma once

#include "users/TFLogin.h"

class QComboBox;

namespace mirava {

// The login screen of the shared server: the user also chooses the company database to work in,
// and the companies can be defined from here (behind the system password).
class TFLogin2 : public TFLogin {
    Q_OBJECT
public:
    explicit TFLogin2(TFSDM& dm, QWidget* parent = nullptr);

protected:
    bool beforeCheck() override;

private:
    void fillCompanies();
    void editCompanies();

    QComboBox* m_company = nullptr;
};

} // namespace mirava
