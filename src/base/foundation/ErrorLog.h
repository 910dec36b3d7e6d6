#pragma once

#include <QDateTime>
#include <QString>

namespace mirava {

// "Errors/ErrorLog.Txt": one INI section per day, "time : user" as key and the message as value.
// A log that cannot be written is moved aside under the day's name ("16.12.2026ErrorLog.Txt", then
// "16.12.2026_2ErrorLog.Txt", …) so the next error starts a fresh file instead of being lost with the
// broken one, and no file moved aside is ever overwritten.
class ErrorLog {
public:
    explicit ErrorLog(const QString& folder, const QString& fileName = QStringLiteral("ErrorLog.Txt"));

    QString filePath() const;
    bool append(const QString& userCode, const QString& message,
                const QDateTime& when = QDateTime::currentDateTime()) const;

private:
    bool write(const QString& section, const QString& key, const QString& message) const;
    QString asidePath(const QString& day) const;

    QString m_folder;
    QString m_fileName;
};

} // namespace mirava
