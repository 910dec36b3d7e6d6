#pragma once

#include "data/SqlDialect.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace mirava {

class TDDSet;

// The search box under the list of the older list screens: what is typed finds the first row whose
// value in one column starts with it, whatever case and Turkish letters were typed. A date column is
// searched only for a whole date, so the list does not jump while the date is still being typed.
class StdAdoSearch {
public:
    // `today` gives the year of a date typed without one ("dd.MM").
    StdAdoSearch(const QString& text, ColumnKind kind, const QDate& today);

    // False while there is nothing to look for yet.
    bool ready() const { return m_ready; }
    // The notice for a date typed to full length that is not a date; empty otherwise.
    const QString& message() const { return m_message; }
    bool matches(const QVariant& value) const;
    // The first row of the dataset whose value in `column` matches; -1 when none does.
    int firstRow(const TDDSet& dataset, int column) const;

private:
    ColumnKind m_kind;
    QString m_key;
    QDate m_date;
    bool m_ready = false;
    QString m_message;
};

} // namespace mirava
