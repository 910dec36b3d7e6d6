/*
 * Converts an agenda row's two staff ids to the RESOURCESID text and back. text(5, 5) gives "5",
 * text(0, 7) gives "7", and staff(" 3,,x,0") gives [3].
 */
#include "spa/ResourcesId.h"

#include <QStringList>

namespace mirava {

QString ResourcesId::text(int firstStaff, int secondStaff) {
    QStringList ids;
    for (int id : {firstStaff, secondStaff}) {
        if (id != 0 && !ids.contains(QString::number(id)))
            ids.append(QString::number(id));
    }
    return ids.join(u',');
}

QVector<int> ResourcesId::staff(const QString& text) {
    QVector<int> ids;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.trimmed().toInt(&ok);
        if (ok && id != 0)
            ids.append(id);
    }
    return ids;
}

} // namespace mirava
