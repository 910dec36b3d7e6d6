#pragma once

#include "data/SqlDialect.h"

#include <QList>
#include <QPair>
#include <QString>

namespace mirava {

// "Key=Value;Key=Value" connection text as the program stores it for companies and branches.
// Values holding ";" or quotes are written between double quotes with inner quotes doubled.
class ConnectionString {
public:
    static ConnectionString parse(const QString& text);
    static QString quoteValue(const QString& value);

    bool isEmpty() const { return m_pairs.isEmpty(); }
    QString value(const QString& key) const;
    // "PostgreSQL" (or the older "SQLOLEDB") means the shared server; anything else the embedded file.
    DbEngine engine() const;
    // The same text with the password replaced, for anything a person or a log may see.
    QString masked() const;

private:
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace mirava
