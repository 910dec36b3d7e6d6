#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class TMiravaDB;

// What the card-date passivation changed.
struct CardDateResult {
    int activated = 0;
    int passivated = 0;
};

// The member cards' status from the membership end kept on the card itself (UYEBITIS): a card whose
// end is today or later is active, one whose end has passed is passive. Cards without an end are
// not touched.
class CardDatePassivation {
public:
    explicit CardDatePassivation(TMiravaDB& db);

    // Both updates in one transaction. False with lastError() and nothing changed on failure.
    bool run(const QDate& today, CardDateResult* result = nullptr);
    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
