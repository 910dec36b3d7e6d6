/*
 * Keeps support files under the data folder in step with an update server over HTTP. localPath and
 * remoteUrl both split the folder with supportFolderParts. A folder or name that would leave the
 * data folder gives an empty path, and update, fetch and send return Failed for it without making
 * a request. update compares the version recorded under "Rapor Versiyon" to decide whether fetch
 * runs. fetch downloads with GET and replaces the file through QSaveFile. send checks the sealed
 * upload code and uploads with PUT. Settings are read again from the "ftp" section on every call.
 */
#include "reports/SupportFileUpdate.h"

#include "datamodule/SealedParam.h"
#include "datamodule/TFSDM.h"
#include "foundation/HttpClient.h"
#include "foundation/KnownParams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace mirava {

namespace {

const QString kUpdateSection = QStringLiteral("ftp");
const QString kVersionSection = QStringLiteral("Rapor Versiyon");
// One minute, for both GET and PUT.
constexpr int kSupportFileTimeoutMs = 60000;

QString readUpdateParam(TFSDM& dm, const QString& key) {
    // Trimmed, so stray spaces neither defeat the "0" test nor end up in the address.
    return dm.params()
        .ReadParam(kUpdateSection, key, KnownParams::defaultOrEmpty(kUpdateSection, key))
        .trimmed();
}

// A folder of the data folder in its parts ("RPRTSR\TFUyeKart" → RPRTSR, TFUyeKart); empty when a part
// would climb out of it.
QStringList supportFolderParts(const QString& folder) {
    QStringList parts;
    // An empty result also means an empty folder, so callers must tell the two apart by the folder
    // text.
    if (QDir::isAbsolutePath(folder) || folder.startsWith(QLatin1Char('\\')))
        return {};
    for (const QString& part :
         QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        // ".." anywhere rejects the whole folder: "RPRTSR\..\x" gives nothing. A colon is rejected
        // so that no part can name a drive.
        if (part == QLatin1String("..") || part.contains(QLatin1Char(':')))
            return {};
        // Empty and "." parts are dropped, so "a//b" and "a/./b" both give [a, b].
        if (!part.isEmpty() && part != QLatin1String("."))
            parts.append(part);
    }
    return parts;
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':'));
}

QString fileNameOf(const QString& name) {
    // "ABC.rpt;x" gives "ABC.rpt". A name without ";" is only trimmed.
    return name.section(QLatin1Char(';'), 0, 0).trimmed();
}

SupportFileUpdate::Result failedUpdate(const QString& text) {
    return {SupportFileUpdate::Outcome::Failed, text};
}

} // namespace

SupportFileUpdate::SupportFileUpdate(TFSDM& dm) : m_dm(dm) {}

QString SupportFileUpdate::localPath(const QString& folder, const QString& name) const {
    const QStringList parts = supportFolderParts(folder);
    // Empty parts are accepted only when the folder itself is blank, which stands for the data
    // folder itself.
    if ((parts.isEmpty() && !folder.trimmed().isEmpty()) || !isPlainFileName(name))
        return {};
    return m_dm.folder().subFolder(parts.join(QLatin1Char('/'))) + name;
}

QString SupportFileUpdate::remoteUrl(const QString& address, const QString& folder,
                                     const QString& name) const {
    QString url = address;
    // Trailing slashes are removed so the join never doubles them.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    for (const QString& part : supportFolderParts(folder) + QStringList{name})
        url += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part));
    return url;
}

QString SupportFileUpdate::serverAddress() {
    return readUpdateParam(m_dm, QStringLiteral("Guncelleme Sunucusu Adresi"));
}

SupportFileUpdate::Result SupportFileUpdate::update(const QString& folder, const QString& name,
                                                    const QString& version) {
    // Only the exact text "0" turns updating off; any other value, empty included, leaves it on.
    if (readUpdateParam(m_dm, QStringLiteral("Raporlari Otomatik ftp sitesinden guncelle")) ==
        QLatin1String("0"))
        return {};
    const QString file = fileNameOf(name);
    const QString path = localPath(folder, file);
    if (path.isEmpty())
        return failedUpdate(QStringLiteral("Geçersiz dosya adı: %1").arg(name));
    // The stored version defaults to `version` itself. A file that exists but has no recorded
    // version therefore counts as current and is not fetched.
    const bool due =
        !QFileInfo::exists(path) || m_dm.params().ReadParam(kVersionSection, file, version) != version;
    if (!due)
        return {};
    // fetch is given the folder rather than the path, and it rebuilds the path itself.
    const Result fetched = fetch(folder, file);
    // A failed fetch is tried again next time: the old file must not pass for the new version.
    if (fetched.outcome == Outcome::Fetched)
        m_dm.params().WriteParam(kVersionSection, file, version);
    return fetched;
}

SupportFileUpdate::Result SupportFileUpdate::fetch(const QString& folder, const QString& name) {
    const QString path = localPath(folder, name);
    if (path.isEmpty())
        return failedUpdate(QStringLiteral("Geçersiz dosya adı: %1").arg(name));
    const QString address = serverAddress();
    // With no address the local file is used and UpToDate is returned, not a failure.
    if (address.isEmpty())
        return {};
    const HttpResponse response = HttpClient().get(remoteUrl(address, folder, name), kSupportFileTimeoutMs);
    // A transport error is reported first; otherwise a non-ok status is reported as "HTTP
    // <status>".
    const QString why = !response.error.isEmpty() ? response.error
                        : !response.ok()          ? QStringLiteral("HTTP %1").arg(response.status)
                                                  : QString();
    if (!why.isEmpty())
        return failedUpdate(QStringLiteral("%1 güncelleme sunucusundan alınamadı: %2").arg(name, why));
    // Written beside the old file and renamed over it only when complete.
    QSaveFile target(path);
    // A short write also fails. QSaveFile discards its temporary file unless commit succeeds, so
    // the old file is kept.
    if (!target.open(QIODevice::WriteOnly) || target.write(response.body) != response.body.size() ||
        !target.commit())
        return failedUpdate(QStringLiteral("%1 yazılamadı: %2").arg(path, target.errorString()));
    return {Outcome::Fetched, {}};
}

SupportFileUpdate::Result SupportFileUpdate::send(const QString& folder, const QString& name) {
    const QString path = localPath(folder, name);
    if (path.isEmpty())
        return failedUpdate(QStringLiteral("Geçersiz dosya adı: %1").arg(name));
    const QString address = serverAddress();
    // Unlike fetch, a missing address is a failure here, because an upload has nothing to fall
    // back on.
    if (address.isEmpty())
        return failedUpdate(QStringLiteral("Güncelleme sunucusunun adresi tanımlı değil."));
    QString error;
    const std::optional<QString> code =
        SealedParam::read(m_dm, kUpdateSection, QStringLiteral("Guncelleme Sunucusu Yukleme Kodu"), &error);
    // The code is read before the file is opened, so a missing or unreadable code fails first.
    if (!code)
        return failedUpdate(error);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failedUpdate(QStringLiteral("%1 okunamadı: %2").arg(path, file.errorString()));
    const HttpResponse response =
        HttpClient().put(remoteUrl(address, folder, name), file.readAll(),
                         {{"X-Mirava-Upload-Code", code->toUtf8()}}, kSupportFileTimeoutMs);
    // Only 2xx statuses count as sent.
    if (!response.error.isEmpty() || response.status < 200 || response.status > 299)
        return failedUpdate(QStringLiteral("%1 güncelleme sunucusuna gönderilemedi: %2")
                                .arg(name, response.error.isEmpty()
                                               ? QStringLiteral("HTTP %1").arg(response.status)
                                               : response.error));
    return {Outcome::Sent, {}};
}

SupportFileUpdate::Result SupportFileUpdate::send(const QString& folder, const QString& name,
                                                  const QString& typedCode) {
    QString error;
    const std::optional<QString> code =
        SealedParam::read(m_dm, kUpdateSection, QStringLiteral("Guncelleme Sunucusu Yukleme Kodu"), &error);
    if (!code)
        return failedUpdate(error);
    // An empty configured code rejects every typed code, so a blank entry can never match an unset
    // code.
    if (code->isEmpty() || typedCode != *code)
        return failedUpdate(QStringLiteral("Yükleme kodu hatalı."));
    return send(folder, name);
}

} // namespace mirava
