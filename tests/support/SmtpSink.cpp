/*
 * Runs the sink script under the system's Python with a temporary folder, takes the port from the
 * first line the script prints, and reads the messages back from the JSON files it leaves in that
 * folder. configureDesk returns false until a port was found; the destructor stops the process.
 */
#include "support/SmtpSink.h"

#include "datamodule/ParamStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace mirava::test {

namespace {
// The Debian package installs aiosmtpd for the system's interpreter, whatever else is on the path.
const QString kSinkPython = QStringLiteral("/usr/bin/python3");
// How long the constructor waits for the line carrying the port.
constexpr int kSinkStartMs = 20000;
} // namespace

bool SmtpSink::configureDesk(const QString& user, const QString& password) const {
    if (m_port == 0)
        return false;
    const QList<std::pair<const char*, QString>> mailServer{
        {"Mail Server Host", "127.0.0.1"},
        {"Mail Server Port", QString::number(m_port)},
        {"Mail Server UserName", user},
        {"Mail Server Password", password},
        {"Standart GÖnderen Email Adresi", "kasa@mirava.test"},
        {"Standart GÖnderen Adı", "Mirava Kasa"},
        {"Mail Server Max Mail Sayısı", "2"},
    };
    bool kept = true;
    // The write comes before && kept so that a failed setting does not stop the later ones from
    // being written.
    for (const auto& [key, value] : mailServer)
        kept = WriteParam("MailServer", key, value) && kept;
    // The SSL switch sits in section "Rapor Mail", not in "MailServer" with the other settings.
    return WriteParam("Rapor Mail", "Mail Server SSL Aktif", "0") && kept;
}

SmtpSink::SmtpSink(const QString& user, const QString& password) {
    QStringList args{QStringLiteral(MIRAVA_SMTP_SINK), "--folder", m_folder.path()};
    if (!user.isEmpty())
        args << "--user" << user << "--password" << password;
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.start(kSinkPython, args);
    // Waits until a whole line is ready, or until no data arrives within the wait.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(kSinkStartMs)) {
    }
    bool ok = false;
    // A process that never started, or printed anything but a positive number, leaves the port at
    // 0 and the failure text holding its error output and process error.
    const int port = m_process.readLine().trimmed().toInt(&ok);
    if (ok && port > 0)
        m_port = static_cast<quint16>(port);
    else
        m_failure = "the SMTP sink did not start: " + QString::fromUtf8(m_process.readAllStandardError()) +
                    m_process.errorString();
}

SmtpSink::~SmtpSink() {
    // Standard input is closed first; the process gets five seconds to end before it is killed,
    // and the second wait collects the killed one.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QList<QJsonObject> SmtpSink::messages() const {
    QList<QJsonObject> messages;
    const QDir folder(m_folder.path());
    // Files are read in name order; one that cannot be opened is skipped, and one that is not a
    // JSON object gives an empty object.
    for (const QString& name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            messages.append(QJsonDocument::fromJson(file.readAll()).object());
    }
    return messages;
}

} // namespace mirava::test
