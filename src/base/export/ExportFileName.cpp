/*
 * Builds export paths in the user's folder from a window caption; spreadsheet names also get the
 * date and a number from 0 to 99.
 */
#include "export/ExportFileName.h"

#include "datamodule/TFSDM.h"

#include <QRandomGenerator>

namespace mirava {

QString ExportFileName::userFolder(TFSDM& dm) {
    const QString& user = dm.ctx().User;
    // An empty user code gives the plain "Users" folder.
    return dm.folder().subFolder(user.isEmpty() ? QStringLiteral("Users") : "Users/" + user);
}

QString ExportFileName::captionPart(const QString& caption) {
    // A slash in a caption ("Üye / Kart") would otherwise name a folder.
    QString part = caption;
    part.replace('/', '_').replace('\\', '_');
    // A caption that is blank after trimming becomes "Liste"; any other caption is kept untrimmed.
    return part.trimmed().isEmpty() ? QStringLiteral("Liste") : part;
}

QString ExportFileName::forSpreadsheet(const QString& folder, const QString& caption, const QDate& day,
                                       const QString& extension, const RandomSource& random) {
    // A given source replaces the global generator, so the number can be fixed.
    const int number = random ? random() : int(QRandomGenerator::global()->bounded(100));
    // No separator comes before the number: 5 March 2024 with 42 gives "_2024_3_542".
    return folder + captionPart(caption).left(25) +
           QStringLiteral("_%1_%2_%3%4").arg(day.year()).arg(day.month()).arg(day.day()).arg(number) +
           extension;
}

QString ExportFileName::forDocument(const QString& folder, const QString& caption, const QString& extension) {
    return folder + captionPart(caption) + extension;
}

} // namespace mirava
