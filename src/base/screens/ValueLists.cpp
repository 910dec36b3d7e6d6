/*
 * Reads field value lists from the OPTIONS table through the setup connection it holds. The lists
 * are addressed by an upper-cased "LIST.FIELD" section that section builds and sectionFilter
 * quotes into a condition.
 */
#include "screens/ValueLists.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/SqlQuote.h"

namespace mirava {

ValueLists::ValueLists(TMiravaDB& setup) : m_setup(setup) {}

QString ValueLists::section(const QString& listName, const QString& field) {
    // ("stock", "Unit") gives "STOCK.UNIT".
    return listName.toUpper() + "." + field.toUpper();
}

QString ValueLists::sectionFilter(const QString& section) {
    return "SECTION = " + SqlQuote(section);
}

QStringList ValueLists::values(const QString& section) const {
    QStringList values;
    QueryResult rows;
    // A failed query returns an empty list, the same as a section with no active, undeleted rows;
    // values come sorted by NAME.
    if (!m_setup.run(
            "SELECT VALUE FROM OPTIONS WHERE SECTION = ? AND ACTIVE = 1 AND DELETED = 0 ORDER BY NAME",
            {section}, &rows))
        return values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values.append(rows.value(r, 0).toString());
    return values;
}

QString ValueLists::valueOf(qlonglong id) const {
    QueryResult rows;
    if (!m_setup.run("SELECT VALUE FROM OPTIONS WHERE ID = ?", {id}, &rows) || rows.isEmpty())
        return QString();
    return rows.value(0, 0).toString();
}

} // namespace mirava
