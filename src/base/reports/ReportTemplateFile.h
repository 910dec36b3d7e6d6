#pragma once

#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace mirava {

// Reads and writes templates in the program's own XML form. The root carries a format number so
// that a later program reads older files and refuses newer ones instead of misreading them.
class ReportTemplateFile {
public:
    // Throws MiravaError naming the file and the reason when the file cannot be read.
    static ReportTemplate load(const QString& path);
    // Writes through a temporary file, so a failed save never leaves half a template behind.
    static void save(const ReportTemplate& report, const QString& path);

    static ReportTemplate fromXml(const QByteArray& xml, const QString& fileName = {});
    static QByteArray toXml(const ReportTemplate& report);
};

} // namespace mirava
