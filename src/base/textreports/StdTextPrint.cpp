/*
 * Runs the record and list text prints of standard screens: each checks the dataset, makes sure
 * the layout file exists in "Tsr", asks for confirmation and hands a TextReportRequest to
 * TextReportRunner. The data module is held by reference, so it must outlive the object.
 */
#include "textreports/StdTextPrint.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "textreports/TextReportRunner.h"

namespace mirava {

StdTextPrint::StdTextPrint(TFSDM& dm, const QString& screenName, const QString& title)
    : m_dm(dm), m_screenName(screenName), m_title(title) {}

QString StdTextPrint::screenName(bool detailPage) const {
    return detailPage ? u'D' + m_screenName : m_screenName;
}

bool StdTextPrint::printRecord(const TDDSet& record, const TDDSet* lines, bool detailPage) {
    // An empty or closed record throws; only a failed layout write or a "no" answer returns false.
    if (!record.isOpen() || record.isEmpty())
        throw MiravaError(QStringLiteral("Yazdırılacak Kayıt Yok ! "));
    const QString folder = m_dm.folder().subFolder(QStringLiteral("Tsr"));
    if (!WriteDefaultRecordLayout(record.fieldNames(), screenName(detailPage), folder, m_dm.messages()))
        return false;
    if (!Confirm(QStringLiteral("Kayıt Yazdırılacaktır. Emin misiniz ? ")))
        return false;
    TextReportRequest request;
    request.layoutName = DefaultTextLayouts::fileName(screenName(detailPage), QStringLiteral(".Rpf"));
    request.header = ReportDataset::of(record);
    // The lines dataset is optional: it is passed only when given and open, so a record print may
    // run without rows for its bands.
    if (lines && lines->isOpen())
        request.lines = ReportDataset::of(*lines);
    request.heading = m_title;
    return TextReportRunner(m_dm).RunTextReport(request);
}

QString StdTextPrint::listLayout(const TDDSet& list, const QList<ListLayoutColumn>& columns,
                                 bool detailPage) {
    const QString folder = m_dm.folder().subFolder(QStringLiteral("Tsr"));
    // Unlike the record print, a layout that cannot be written throws, naming the file.
    if (!RaporOlustur(screenName(detailPage), m_title, columns, list.fieldNames(),
                      !m_dm.ctx().foreignLanguage(), folder))
        throw MiravaError(folder +
                          DefaultTextLayouts::fileName(screenName(detailPage), QStringLiteral(".Lst")) +
                          QStringLiteral(" yazılamadı."));
    return folder + DefaultTextLayouts::fileName(screenName(detailPage), QStringLiteral(".Lst"));
}

bool StdTextPrint::printList(const TDDSet& list, const QList<ListLayoutColumn>& columns, bool detailPage) {
    if (!list.isOpen() || list.isEmpty())
        throw MiravaError(QStringLiteral("Yazdırılacak Kayıt Yok ! "));
    listLayout(list, columns, detailPage);
    if (!Confirm(m_title + QStringLiteral(" Yazdırılacaktır. Emin misiniz ? ")))
        return false;
    TextReportRequest request;
    request.layoutName = DefaultTextLayouts::fileName(screenName(detailPage), QStringLiteral(".Lst"));
    request.header = ReportDataset::of(list);
    // Header and lines are the same dataset, so the list's bands run over the same rows the header
    // slots read.
    request.lines = request.header;
    request.heading = m_title;
    return TextReportRunner(m_dm).RunTextReport(request);
}

} // namespace mirava
