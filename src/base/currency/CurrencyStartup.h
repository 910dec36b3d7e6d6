#pragma once

namespace mirava {

class TFSDM;

// What each start does for the currencies: the local currency has its row in the list, and the
// base currency's rate of the day is known to the run.
class CurrencyStartup {
public:
    static void run(TFSDM& dm);
};

} // namespace mirava
