/*
 * Reads the saved account row and its member with OpenQuery, then runs "UYEFAT.FR3" over both
 * datasets with the row's id as the record id. A failed read throws before any report is started.
 */
#include "account/DeskInvoice.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/OpenQuery.h"
#include "reports/ReportRunner.h"

namespace mirava {

void DeskInvoice::print(TFSDM& dm, int accountRowId, int memberId) {
    QueryResult row;
    QueryResult member;
    if (!OpenQuery(row, QStringLiteral("SELECT * FROM UYEISLEM WHERE UYEISLEMID = ?"), {accountRowId}) ||
        !OpenQuery(member, QStringLiteral("SELECT * FROM UYEKART WHERE UYEID = ?"), {memberId}))
        throw MiravaError(QStringLiteral("Faturanın bilgileri okunamadı."));
    ReportRunner runner(dm);
    runner.recordId = accountRowId;
    runner.RunReport(QStringLiteral("UYEFAT.FR3"), ReportDataset::of(row), ReportDataset::of(member));
}

} // namespace mirava
