#pragma once

#include "data/QueryResult.h"

#include <QDate>
#include <QStringList>

namespace mirava {

class TMiravaDB;

// The lists of the "Önemli Günler" page: members whose membership has ended or ends within a week,
// and today's birthdays and wedding anniversaries.
class ImportantDays {
public:
    enum Choice { Ended, EndingSoon, Birthdays, Anniversaries };

    // The captions of the choices, in the order of Choice.
    static const QStringList& captions();

    explicit ImportantDays(TMiravaDB& db);

    // "Today" of the lists is the database's date, so every desk sees the same lists.
    QDate databaseToday();
    bool read(Choice choice, const QDate& today, QueryResult& rows);
    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
