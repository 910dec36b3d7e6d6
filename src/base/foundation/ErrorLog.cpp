#include "foundation/ErrorLog.h"

#include "foundation/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace mirava {

ErrorLog::ErrorLog(const QString& folder, const QString& fileName) : m_folder(folder), m_fileName(fileName) {}

QString ErrorLog::filePath() const {
    return m_folder + "/" + m_fileName;
}

bool ErrorLog::write(const QString& section, const QString& key, const QString& message) const {
    IniFile ini(filePath());
    if (!ini.load())
        return false;
    // Two errors in the same second must both be kept.
    QString uniqueKey = key;
    for (int n = 2; ini.contains(section, uniqueKey); ++n)
        uniqueKey = QStringLiteral("%1 #%2").arg(key).arg(n);
    ini.setValue(section, uniqueKey, message);
    return ini.save();
}

bool ErrorLog::append(const QString& userCode, const QString& message, const QDateTime& when) const {
    QDir().mkpath(m_folder);
    const QString section = when.toString(QStringLiteral("dd.MM.yyyy"));
    const QString key = when.toString(QStringLiteral("HH:mm:ss")) + " : " + userCode;
    if (write(section, key, message))
        return true;
    QDir().rename(filePath(), asidePath(section));
    return write(section, key, message);
}

QString ErrorLog::asidePath(const QString& day) const {
    // A log moved aside earlier the same day is evidence too: a later one takes the next free name.
    QString path = m_folder + "/" + day + m_fileName;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1/%2_%3%4").arg(m_folder, day).arg(n).arg(m_fileName);
    return path;
}

} // namespace mirava
