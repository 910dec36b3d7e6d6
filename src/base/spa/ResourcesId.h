#pragma once

#include <QString>
#include <QVector>

namespace mirava {

// RESOURCESID: the staff an agenda row is shown under, the first staff member first and the second
// after him when set, as their ids joined by ",". No staff gives an empty text.
class ResourcesId {
public:
    static QString text(int firstStaff, int secondStaff);
    static QVector<int> staff(const QString& text);
};

} // namespace mirava
