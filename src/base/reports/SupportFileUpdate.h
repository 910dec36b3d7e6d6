#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Report templates and other support files kept up to date from the update server: fetch a named
// file into a named folder of the data folder, send one back. The server's address ("Guncelleme
// Sunucusu Adresi" of section "ftp") and upload access code ("Guncelleme Sunucusu Yukleme Kodu",
// sealed at rest) are settings with no built-in value; without an address nothing is fetched and the
// local file is used. A file is fetched as "<address>/<folder>/<file>" and sent there with HTTP PUT.
class SupportFileUpdate {
public:
    enum class Outcome {
        UpToDate, // nothing was due, or no server is configured, or the update is turned off
        Fetched,
        Sent,
        Failed, // `message` says why; a local file stays as it was
    };
    struct Result {
        Outcome outcome = Outcome::UpToDate;
        QString message;
    };

    explicit SupportFileUpdate(TFSDM& dm);

    // Fetches the file when "Raporlari Otomatik ftp sitesinden guncelle" is on and the file is
    // missing or its version under "Rapor Versiyon" differs from `version`; a fetched file's version
    // is then recorded. A name with ";" stands for the file named up to the ";".
    Result update(const QString& folder, const QString& name, const QString& version);
    // Fetches the file again, whatever its version.
    Result fetch(const QString& folder, const QString& name);
    Result send(const QString& folder, const QString& name);
    // Sends the file only when `typedCode` is the configured upload access code, so that only those
    // who were given the code send templates to the server.
    Result send(const QString& folder, const QString& name, const QString& typedCode);

private:
    // The file's path in the data folder; empty when folder or name would lead out of it.
    QString localPath(const QString& folder, const QString& name) const;
    QString remoteUrl(const QString& address, const QString& folder, const QString& name) const;
    QString serverAddress();

    TFSDM& m_dm;
};

} // namespace mirava
