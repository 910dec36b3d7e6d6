#pragma once

#include <QList>
#include <QString>

namespace mirava {

class QueryResult;
class TMiravaDB;

// Member cards still active though none of their contracts runs any more: neither as holder nor as
// second member of an active contract that has not ended today (a contract runs through the whole
// day of its actual end). Such cards are set passive ("P"), which stops the member at the desk.
class AutoPassivation {
public:
    explicit AutoPassivation(TMiravaDB& db);

    static QString heading();
    static QString text();
    static QString noneSelectedText();

    // UYEID, ADI, SOYADI, TCKIMLIKNO, KARTNO, TEL, CEP, CINSIYETI, MESLEK and EMAIL of those cards,
    // ordered by name. False with lastError() when they could not be read.
    bool read(QueryResult& rows);
    // Sets the given cards passive in one transaction; a card that got a running contract or was
    // set passive since it was listed is left as it is. `passivated` receives the cards changed.
    // False with lastError() and nothing changed when a card could not be written.
    bool setPassive(const QList<int>& members, QList<int>* passivated = nullptr);
    const QString& lastError() const { return m_lastError; }

private:
    QString stillToPassivate() const;

    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
