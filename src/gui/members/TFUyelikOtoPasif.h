#pragma once

#include "screens/TFSimple.h"

#include <QList>

class QTableWidget;

namespace mirava {

// "Üyelik Otomatik Pasife Alma": the active member cards left without a running contract, all ticked,
// to be set passive on confirming. At start-up it appears only when there are such cards; from the
// menu (tag 1) it appears even when there are none.
class TFUyelikOtoPasif : public TFSimple {
    Q_OBJECT
public:
    explicit TFUyelikOtoPasif(TFSDM& dm);
    static void registerScreen();

    // Lists the cards; whether the dialog is to be shown: when some are listed, or always with `showForm`.
    bool UyelikSozlesmeKontrol(bool showForm);
    // Shows the dialog modally when UyelikSozlesmeKontrol says so, with the opener's tag as `showForm`.
    int exec() override;

    QTableWidget* members() const { return m_members; }
    QList<int> selectedMembers() const;

public Q_SLOTS:
    // Sets the ticked cards passive and closes; with none ticked it says so and stays open.
    void accept() override;

private:
    QTableWidget* m_members;
};

} // namespace mirava
