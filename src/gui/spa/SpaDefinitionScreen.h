#pragma once

#include "screens/TFStdDev.h"
#include "spa/SpaDefinition.h"

class QComboBox;

namespace mirava {

// A spa catalogue screen built from its definition: the list with the names of its choices, the
// card with one editor per field, the new-row defaults; the service screens add the package content
// picker and the point-of-sale stock lookup.
class SpaDefinitionScreen : public TFStdDev {
    Q_OBJECT
public:
    SpaDefinitionScreen(TFSDM& dm, const SpaDefinition& definition);

    static void registerScreens();

    // "İşlem Ekle/Çıkar": ticks the package's services; refuses a service that is no package.
    void editPackage();
    QComboBox* posStockBox() const { return m_posStock; }

private:
    QString listColumns() const;
    QVariant defaultValue(const QString& field, const QString& value) const;
    QWidget* editorFor(const SpaField& field);
    void openPosStock();

    SpaDefinition m_definition;
    QComboBox* m_posStock = nullptr;
};

} // namespace mirava
