#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The connection texts of a branch's linked databases (hotel, personnel, …). They carry passwords,
// so they are stored sealed with the data folder's key, shown masked, and opened only to connect.
class BranchConnection {
public:
    // What the connection dialog asks: a server database, or an embedded database file.
    struct Parts {
        bool sharedServer = true;
        QString server;
        QString login;
        QString password;
        QString database;
        QString file;
    };

    explicit BranchConnection(TFSDM& dm);

    static QString build(const Parts& parts);
    static Parts parts(const QString& text);

    // The stored form of a connection text; an empty text stays empty.
    QString seal(const QString& text) const;
    // The connection text of a stored value; a value stored before sealing is taken as it stands.
    QString open(const QString& stored) const;
    // What a person may see of a stored value: the text with its password masked.
    QString masked(const QString& stored) const;

    // Connects to the stored database once and reports the outcome with the branch's name.
    bool test(const QString& branchName, const QString& stored);

private:
    bool connects(const QString& text);

    TFSDM& m_dm;
};

} // namespace mirava
