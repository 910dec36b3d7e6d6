#include "data/lists/ListRefresh.h"

#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/lists/BranchFilter.h"
#include "data/lists/PeriodRange.h"

#include <QStringList>
#include <algorithm>

namespace mirava {

namespace {

// A dataset not read yet knows its columns only from its table.
bool hasColumn(const TDDSet& dataset, const QString& column) {
    if (dataset.fieldCount() > 0)
        return dataset.hasField(column);
    const QVector<ColumnInfo> columns = TableSchema::columns(dataset.connection(), dataset.TableNameFind());
    return std::any_of(columns.begin(), columns.end(), [&column](const ColumnInfo& info) {
        return info.name.compare(column, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

ListRefresh::Result ListRefresh::build(const Inputs& inputs, const TDDSet& dataset) {
    const SqlDialect& dialect = dataset.connection().dialect();
    Result result;
    QStringList narrowing;
    if (inputs.periodShown && inputs.firstDate.isValid() && inputs.lastDate.isValid())
        narrowing.append(
            PeriodRange::condition(inputs.periodColumn, inputs.firstDate, inputs.lastDate, dialect));
    if (!inputs.tabCondition.isEmpty())
        narrowing.append(inputs.tabCondition);
    result.user = inputs.gridFilter;
    if (!narrowing.isEmpty()) {
        // The grid's condition may join its parts with OR: it must not bind to the period alone.
        if (!result.user.trimmed().isEmpty())
            narrowing.prepend("(" + result.user + ")");
        result.user = narrowing.join(QLatin1String(" AND "));
    }
    if (result.user.trimmed().isEmpty() && inputs.maxRows > 0)
        result.top = QString::number(inputs.maxRows);

    if (inputs.branchSelectorShown) {
        const QString& list = BranchFilter::codes(inputs.branchSelectorList).isEmpty()
                                  ? inputs.userBranchList
                                  : inputs.branchSelectorList;
        result.sube = BranchFilter::condition(
            list, hasColumn(dataset, QStringLiteral("KSKODU")), hasColumn(dataset, QStringLiteral("SKODU")),
            hasColumn(dataset, QStringLiteral("SUBEID")), dataset.eSubeZorunlu, dialect);
    }
    return result;
}

bool ListRefresh::apply(TDDSet& dataset, const Result& result) {
    dataset.eTop = result.top;
    bool open = false;
    if (dataset.eFilterUser != result.user || dataset.eFilterSube != result.sube) {
        dataset.eFilterUser = result.user;
        dataset.eFilterSube = result.sube;
        open = dataset.CloseOpen();
    } else {
        open = dataset.isOpen() || dataset.open();
    }
    if (open)
        return true;
    // An older table may lack a column the screen declares and filters or sorts on: the table is
    // repaired from the declaration once and read again before the failure counts.
    dataset.AlterTable();
    return dataset.isOpen();
}

} // namespace mirava
