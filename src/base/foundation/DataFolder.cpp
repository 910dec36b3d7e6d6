/*
 * Finds and lays out the program's data root. resolve picks an explicit option, then MIRAVA_HOME,
 * then XDG_DATA_HOME/mirava, then ~/.local/share/mirava. The constructor stores the root as a
 * cleaned absolute path, and prepare creates it along with each standard subfolder.
 */
#include "foundation/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace mirava {

DataFolder::DataFolder(const QString& root) : m_root(QDir::cleanPath(QDir(root).absolutePath())) {}

QString DataFolder::resolve(const QString& homeOption) {
    if (!homeOption.isEmpty())
        return homeOption;
    const QString env = qEnvironmentVariable("MIRAVA_HOME");
    if (!env.isEmpty())
        return env;
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        return xdg + "/mirava";
    return QDir::homePath() + "/.local/share/mirava";
}

const QStringList& DataFolder::standardSubFolders() {
    static const QStringList folders{"FR3",  "RPR",    "Tsr",   "EXPORT", "LOGO",     "Users",
                                     "MNU",  "Errors", "VIDEO", "Cross",  "BELGELER", "RPRTSR",
                                     "Temp", "Text",   "OPT",   "Tnm",    "DB"};
    return folders;
}

bool DataFolder::prepare(QString* error) const {
    QDir dir;
    // The leading empty entry makes the root itself first; the loop stops at the first folder that
    // cannot be created.
    for (const QString& sub : QStringList{QString()} + standardSubFolders()) {
        const QString path = sub.isEmpty() ? m_root : m_root + "/" + sub;
        if (!dir.mkpath(path)) {
            if (error)
                *error = QStringLiteral("Cannot create folder %1").arg(path);
            return false;
        }
    }
    return true;
}

QString DataFolder::filePath(const QString& relative) const {
    QString rel = relative;
    // Backslashes become slashes, so "EXPORT\a.xls" resolves under the root; an absolute path is
    // returned as given.
    rel.replace('\\', '/');
    return QDir::isAbsolutePath(rel) ? rel : m_root + "/" + rel;
}

QString DataFolder::subFolder(const QString& name) const {
    if (name.isEmpty())
        return m_root + "/";
    const QString path = filePath(name);
    // The folder is created on demand; the result is returned with a trailing slash even if
    // creation fails.
    QDir().mkpath(path);
    return path + "/";
}

} // namespace mirava
