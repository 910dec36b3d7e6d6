#pragma once

#include "textreports/DefaultTextLayouts.h"

#include <QList>
#include <QString>

namespace mirava {

class TDDSet;
class TFSDM;

// The text prints of the older standard screens: the record print of the current record with its
// lines, and the list print of the whole list, each through the layout named after the screen
// ("D" before the name on the detail page), written with the default layout when missing.
class StdTextPrint {
public:
    StdTextPrint(TFSDM& dm, const QString& screenName, const QString& title);

    // After "Kayıt Yazdırılacaktır. Emin misiniz ? ". False when refused or answered no.
    bool printRecord(const TDDSet& record, const TDDSet* lines, bool detailPage);
    // After "Yazdırılacak Kayıt Yok ! " for an empty list, or the title and "Yazdırılacaktır.
    // Emin misiniz ? ". False when nothing was printed.
    bool printList(const TDDSet& list, const QList<ListLayoutColumn>& columns, bool detailPage);
    // The list layout's path, written first when missing ("Liste Çıktısı Dizaynını Göster").
    QString listLayout(const TDDSet& list, const QList<ListLayoutColumn>& columns, bool detailPage);

private:
    QString screenName(bool detailPage) const;

    TFSDM& m_dm;
    QString m_screenName;
    QString m_title;
};

} // namespace mirava
