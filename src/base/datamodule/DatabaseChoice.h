#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// Where the program's data lives — a database on the shared server or an embedded file — chosen by
// a person: the inputs are checked, written to the database INI and put to work at once. Every
// question and message goes through the data module's message service, so a screen only shows
// the fields and calls these steps.
class DatabaseChoice {
public:
    struct Fields {
        bool sharedServer = false;
        QString serverName;
        QString loginName;
        QString password; // as typed; empty keeps the stored password
        QString databaseName;
    };

    DatabaseChoice(TFSDM& dm, bool turkish);

    // The choice in force, the database in use first. The stored password is never handed out.
    Fields current();
    bool hasStoredPassword();

    // The texts that depend on the workstation's language.
    static QString serverNameMissingText(bool turkish);
    static QString loginMissingText(bool turkish);
    // What listing a server's databases lacks, in the user's language; empty when nothing.
    static QString listingProblem(const Fields& fields, bool turkish);
    // What saving lacks; empty when nothing.
    static QString saveProblem(const Fields& fields);

    // The company databases; false after telling the user why there are none to show.
    bool listDatabases(const Fields& fields, QStringList& names);
    // Writes the choice and, when the user agrees, works in it at once. True when the screen may close.
    bool save(const Fields& fields);
    // Writes the choice for a connection about to be made: nobody works anywhere yet, so there is
    // nothing to ask and nothing to reconnect. True when the screen may close.
    bool saveBeforeConnecting(const Fields& fields);
    // Asks the new database's name and creates it; the main connection then works in it. The new
    // name, or empty when nothing was created.
    QString createDatabase(const QString& currentName);

private:
    bool store(const Fields& fields);
    bool reconnect(const Fields& fields);

    TFSDM& m_dm;
    bool m_turkish;
};

} // namespace mirava
