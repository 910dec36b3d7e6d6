#pragma once

#include "screens/TFStdDev.h"

class QComboBox;
class QLabel;

namespace mirava {

// "Üyelik Tip Tanımları": the membership types a contract sells, each card with the type's dated
// prices as its lines. The reserved type of spa customers is neither listed nor changed here.
class TFUyelikTip : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyelikTip(TFSDM& dm);

    TDDSet& prices() const { return *m_prices; }

protected:
    void PCChange() override;
    FormDefaults defaults() const override;

private:
    void buildCard();
    QStringList currencyCodes() const;
    // The currency choice follows the currency list, which other desks may have added to.
    void loadCurrencies();
    int currentType();
    // The type's entry windows, one line each; the windows are edited on their own screen.
    void showWindows();
    void openWindows();

    TDDSet* m_prices;
    QComboBox* m_currency = nullptr;
    QLabel* m_windows = nullptr;
};

} // namespace mirava
