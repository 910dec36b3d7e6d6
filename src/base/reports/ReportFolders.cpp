/*
 * Resolves paths inside the data folder, creating each folder on first use and matching file names
 * without regard to case. Template lookup seeds a missing template from the program's resources
 * into "FR3". For a foreign-language user it then works from a per-language copy, made from
 * "FR3_en" or "FR3" the first time. templatePath wraps that lookup with a SupportFileUpdate call
 * and shows a warning only when the update reports failure.
 */
#include "reports/ReportFolders.h"

#include "datamodule/TFSDM.h"
#include "reports/SupportFileUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirava {

namespace {

// The files the program ships, by the data folder's sub-folder they belong in.
QString ShippedFolder(const QString& kind) {
    // Resource prefix for one kind, e.g. "FR3" gives ":/reports/FR3/"; callers append the file
    // name.
    return QStringLiteral(":/reports/") + kind + u'/';
}

} // namespace

QString ReportFolders::folder(const QString& name) const {
    const QString path = m_dm.folder().subFolder(name);
    // The folder is created so callers can copy into it at once; the result of mkpath is not
    // checked.
    QDir().mkpath(path);
    return path;
}

QString ReportFolders::findIgnoringCase(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    // An exact match avoids listing the folder; otherwise each file is compared without case.
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // When nothing matches, the path as given is returned so callers can test it with
    // QFile::exists or copy to it.
    return dir.filePath(fileName);
}

QStringList ReportFolders::shippedFiles(const QString& kind) {
    return QDir(ShippedFolder(kind)).entryList(QDir::Files);
}

bool ReportFolders::installShipped(const QString& folder, const QString& fileName, const QString& kind) {
    for (const QString& shipped : shippedFiles(kind)) {
        if (shipped.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        const QString target = QDir(folder).filePath(fileName);
        // The case-insensitive lookup makes a file already present under other letter case count
        // as installed, so it is never overwritten.
        if (QFile::exists(findIgnoringCase(folder, fileName)))
            return true;
        if (!QFile::copy(ShippedFolder(kind) + shipped, target))
            return false;
        // Files from resources are read-only; the copy belongs to the user.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        return true;
    }
    return false;
}

QString ReportFolders::templatePath(const QString& fileName) {
    const QString path = localTemplatePath(fileName);
    // Templates follow the maker's newer copies; with no update server the local file is used.
    const QString relative = QDir(m_dm.folder().root()).relativeFilePath(QFileInfo(path).absolutePath());
    const SupportFileUpdate::Result update =
        SupportFileUpdate(m_dm).update(relative, QFileInfo(path).fileName(), QStringLiteral("1.0"));
    if (update.outcome == SupportFileUpdate::Outcome::Failed)
        m_dm.messages().showWarning(update.message);
    return path;
}

QString ReportFolders::localTemplatePath(const QString& fileName) {
    const QString base = folder(QStringLiteral("FR3"));
    if (!QFile::exists(findIgnoringCase(base, fileName)))
        installShipped(base, fileName);
    const LoginContext& ctx = m_dm.ctx();
    if (!ctx.foreignLanguage())
        return findIgnoringCase(base, fileName);

    const QString own = folder(m_dm.reportFolder(QStringLiteral("FR3")));
    const QString path = findIgnoringCase(own, fileName);
    if (QFile::exists(path))
        return path;
    QString source;
    // English users skip "FR3_en" and copy straight from "FR3".
    if (ctx.language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0)
        source = findIgnoringCase(m_dm.folder().subFolder(QStringLiteral("FR3_en")), fileName);
    if (source.isEmpty() || !QFile::exists(source))
        source = findIgnoringCase(base, fileName);
    // The path is returned even when no source exists or the copy fails, so callers must handle a
    // missing file.
    if (QFile::exists(source) && QFile::copy(source, path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

QString ReportFolders::chooserFolder(const QString& screenName, const QString& subFolder) const {
    // e.g. screen "Stock" with sub-folder "A" gives "RPRTSR/Stock/A", created on demand.
    QString relative = QStringLiteral("RPRTSR/") + screenName;
    if (!subFolder.isEmpty())
        relative += '/' + subFolder;
    return folder(relative);
}

QString ReportFolders::exportFolder() const {
    return folder(QStringLiteral("EXPORT"));
}

QString ReportFolders::logoPath() const {
    // The logo path is only built; its folder is not created.
    return m_dm.folder().filePath(QStringLiteral("LOGO/LOGO.JPG"));
}

} // namespace mirava
