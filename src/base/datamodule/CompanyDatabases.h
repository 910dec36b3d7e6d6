#pragma once

#include <QStringList>

namespace mirava {

class TFSDM;

// The company databases of a server (or of the data folder, embedded): listing them and creating a
// new one ready to work in, registered in the setup catalog's companies.
class CompanyDatabases {
public:
    explicit CompanyDatabases(TFSDM& dm);

    QStringList list(QString* error = nullptr);
    // On success the main connection works in the new database. `error` receives the user's message.
    bool create(const QString& name, QString* error);

    static bool isValidName(const QString& name);

private:
    bool createOnServer(const QString& name, QString* error);
    bool createFile(const QString& name, QString* error);
    void registerCompany(const QString& name);
    void offerAsDefault(const QString& name);

    TFSDM& m_dm;
};

} // namespace mirava
