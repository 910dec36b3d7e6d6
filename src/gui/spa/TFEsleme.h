#pragma once

#include "screens/TFSimple.h"
#include "spa/SpaLinkEditor.h"

class QComboBox;
class QListWidget;
class QTableWidget;

namespace mirava {

// "Eşleme Tanımları": which rooms, services and equipment suit which services, equipment and staff.
// The left list holds table 1, the middle one the table 2 rows not yet linked to the chosen row (so
// a link can never be made twice) and the right one the links with their "suitable" tick, which is
// written as it is ticked.
class TFEsleme : public TFSimple {
    Q_OBJECT
public:
    explicit TFEsleme(TFSDM& dm, QWidget* parent = nullptr);

    static void registerScreen();

    void chooseTables(const QString& first, const QString& second);
    // "Oluştur": links the selected middle rows; "Geri Al": removes the selected links.
    void createLinks();
    void removeLinks();

    QListWidget* firstList() const { return m_first; }
    QListWidget* unlinkedList() const { return m_unlinked; }
    QTableWidget* linkedTable() const { return m_linked; }

private:
    void tablesChanged();
    void showLinks();
    int currentFirst() const;
    void suitableChanged(int row);
    void requireWriteRight();

    SpaLinkEditor m_editor;
    QComboBox* m_firstTable = nullptr;
    QComboBox* m_secondTable = nullptr;
    QListWidget* m_first = nullptr;
    QListWidget* m_unlinked = nullptr;
    QTableWidget* m_linked = nullptr;
    bool m_showing = false;
};

} // namespace mirava
