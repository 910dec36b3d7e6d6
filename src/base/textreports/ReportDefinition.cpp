/*
 * Reads, locates and writes back query report definitions: locate picks the file, read parses it
 * with parse, records where it came from and keeps a copy, and writeLayout puts only the layout
 * where the engine reads it.
 */
#include "textreports/ReportDefinition.h"

#include "data/SqlDialect.h"
#include "foundation/DataFolder.h"
#include "foundation/MiravaError.h"
#include "textreports/LayoutFileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirava {

namespace {

// Either separator counts as a folder, so such a name is used as the path it gives.
bool HasFolder(const QString& name) {
    return name.contains(u'/') || name.contains(u'\\');
}

// The kind line as people wrote it: blanks anywhere, nothing readable meaning the text screen.
int OutputKindLine(QString line) {
    // Blanks inside the number are dropped too: " 1 2" reads as 12, and anything unreadable as 0.
    line.remove(u' ');
    line.remove(u'\t');
    return line.toInt();
}

} // namespace

bool ReportDefinition::singleRecord() const {
    return name.endsWith(QLatin1String(".SBL"), Qt::CaseInsensitive);
}

QString ReportDefinition::baseName() const {
    return QFileInfo(name).completeBaseName();
}

// Every ".RPR" is removed, in any case: "STOK.rpr" gives "STOK.FR3", while "FORM.SBL" keeps its
// extension and gives "FORM.SBL.FR3".
QString ReportDefinition::templateNameOf(const QString& definitionName) {
    return QString(definitionName).remove(QStringLiteral(".RPR"), Qt::CaseInsensitive) +
           QStringLiteral(".FR3");
}

ReportDefinition ReportDefinition::parse(const QString& name, const QStringList& lines) {
    ReportDefinition definition;
    definition.name = name;
    definition.statement = lines.value(0);
    definition.kind = OutputKindLine(lines.value(1));
    definition.layout = lines.mid(2);
    return definition;
}

QString ReportDefinition::locate(const DataFolder& folder, const QString& name, DbEngine engine) {
    if (HasFolder(name))
        return name;
    // The shared server's folder is only tried for PostgreSQL and only when the file is there;
    // otherwise the "RPR" path is given even when missing, and read reports it.
    if (engine == DbEngine::PostgreSQL) {
        const QString server = folder.subFolder(QStringLiteral("RprSS")) + name;
        if (QFile::exists(server))
            return server;
    }
    return folder.subFolder(QStringLiteral("RPR")) + name;
}

ReportDefinition ReportDefinition::read(const DataFolder& folder, const QString& name, DbEngine engine) {
    const QString path = locate(folder, name, engine);
    const std::optional<QStringList> lines = LayoutFileText::read(path);
    if (!lines)
        throw MiravaError(path + QStringLiteral(" Rapor Dosyasi Bulunamadi"));
    ReportDefinition definition = parse(QFileInfo(name).fileName(), *lines);
    definition.path = path;
    definition.serverDialect = path.startsWith(folder.subFolder(QStringLiteral("RprSS")));
    const QString copy = folder.subFolder(QStringLiteral("Rprs")) + definition.name;
    // The old copy is removed first, as QFile::copy does not overwrite an existing file.
    QFile::remove(copy);
    QFile::copy(path, copy);
    return definition;
}

QStringList ReportDefinition::lines() const {
    return QStringList{statement, QString::number(kind)} + layout;
}

QString ReportDefinition::writeLayout(const DataFolder& folder) const {
    const QString path = folder.subFolder(QStringLiteral("Tsr")) + QFileInfo(name).fileName();
    QString error;
    if (!LayoutFileText::write(path, layout, &error))
        throw MiravaError(path + QStringLiteral(": ") + error);
    return path;
}

} // namespace mirava
