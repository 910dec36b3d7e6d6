#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TFSDM;

struct Company {
    int id = 0;
    QString name;
    bool hasConnection = false; // the connection text itself is never handed out for display
};

// The companies of the setup catalog (SIRKETLER): one row per company database, with the text that
// connects to it. The texts are kept sealed with the data folder's key and opened only to connect.
class CompanyList {
public:
    explicit CompanyList(TFSDM& dm);

    // Creates the table when missing and registers the current database when no company is listed.
    bool ensure();
    QVector<Company> companies();
    // The new company's id; 0 when it could not be added.
    int add(const QString& name, const QString& connection, QString* error);
    // Without a connection text the stored one is kept.
    bool update(int id, const QString& name, const std::optional<QString>& connection, QString* error);
    bool remove(int id);
    // The main connection works in the company's database from now on; a company without a
    // connection text works in the database of the settings. On failure the previous one stays.
    bool switchTo(int id, QString* error);

    // Whether the login offers the companies to choose from: only on a server, and only while the
    // terminal allows it.
    bool choiceAtLogin();
    // The company the login offers first: the one already shown, else the one named like the current
    // database; the first when neither is listed.
    int preselected(const QVector<Company>& listed, const QString& shown);

    // How a stored connection text is shown: never in clear.
    static QString masked(bool hasConnection);

private:
    std::optional<QString> connectionOf(int id, QString* error);
    bool validName(const QString& name, QString* error);

    TFSDM& m_dm;
};

} // namespace mirava
