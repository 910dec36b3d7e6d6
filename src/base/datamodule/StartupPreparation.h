#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// What every start does to the database before anyone logs in: the setup catalog's tables, each
// catalogue group a database has not had in its current version, the core views and tables, the
// fixed rows of an empty database and the steps of the subsystems above the data module (which
// register them once per process, so the data module never depends on them). Each step tests
// first, so a start on a prepared database changes nothing.
class StartupPreparation {
public:
    using Step = void (*)(TFSDM&);

    explicit StartupPreparation(TFSDM& dm);

    static void registerStep(Step step);

    // False (with the user's message in `error`) only when the setup catalog cannot be prepared.
    bool run(QString* error);

    bool prepareSetupCatalog(QString* error);
    void applyCatalogueOnce();
    void seedDays();
    void seedTransactionTypes();
    void seedLanguages();

private:
    bool isEmpty(const QString& table);

    TFSDM& m_dm;
};

} // namespace mirava
