#include "export/SheetName.h"

namespace mirava {

QString SheetName::fromTitle(const QString& title) {
    static const QString refused = QStringLiteral(",\\/*[]?():\"'");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (!refused.contains(c))
            name.append(c);
    }
    // A spreadsheet refuses an empty sheet name, and the file would have no name either.
    return name.trimmed().isEmpty() ? QStringLiteral("Liste") : name.left(30);
}

} // namespace mirava
