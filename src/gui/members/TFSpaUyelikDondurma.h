#pragma once

#include "screens/TFStdDev.h"

class QComboBox;
class QLabel;

namespace mirava {

// "Üyelik Dondurma Kayıtları": every freeze of every contract, each naming its contract by number, type
// and members. A freeze written here moves its contract's dates the next time the contract is edited.
class TFSpaUyelikDondurma : public TFStdDev {
    Q_OBJECT
public:
    explicit TFSpaUyelikDondurma(TFSDM& dm);
    static void registerScreen();

private:
    void loadContracts();

    QComboBox* m_contract;
    QLabel* m_absence;
};

} // namespace mirava
