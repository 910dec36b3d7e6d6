/*
 * Lists one row per page of the prepared report, labelled with its one-based page number, and
 * draws a page's picture only the first time its decoration is asked for. The picture is kept in
 * m_images until pageChanged drops it.
 */
#include "reports/ReportThumbnailModel.h"

#include "reports/ReportPageImage.h"

#include <QPixmap>

namespace mirava {

ReportThumbnailModel::ReportThumbnailModel(const PreparedReport& report, QObject* parent)
    : QAbstractListModel(parent), m_report(report) {}

int ReportThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_report.pages.size());
}

QVariant ReportThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_report.pages.size())
        return {};
    const int page = index.row();
    if (role == Qt::DisplayRole)
        return QString::number(page + 1);
    if (role == Qt::SizeHintRole) {
        const QSizeF size = m_report.pages[page].size;
        // Keeps the page's proportions at the fixed width: an A4 page of 210 by 297 gives 110 ×
        // 297 / 210 ≈ 155, so the hint is 126 by 183. A page of zero width falls back to a square.
        const double height =
            size.width() > 0 ? kThumbnailWidth * size.height() / size.width() : kThumbnailWidth;
        return QSize(kThumbnailWidth + 16, static_cast<int>(height) + 28);
    }
    if (role == Qt::DecorationRole) {
        auto it = m_images.find(page);
        if (it == m_images.end()) {
            const PreparedPage& prepared = m_report.pages[page];
            // Scales the page to the thumbnail width, about 0.52 dots per millimetre for A4.
            const double dotsPerMm =
                prepared.size.width() > 0 ? kThumbnailWidth / prepared.size.width() : 0.5;
            it = m_images.insert(page, ReportPageImage::render(prepared, dotsPerMm));
        }
        return QPixmap::fromImage(*it);
    }
    return {};
}

void ReportThumbnailModel::pageChanged(int page) {
    m_images.remove(page);
    // Only the decoration is reported changed, so the view asks again and the page is drawn
    // afresh.
    Q_EMIT dataChanged(index(page), index(page), {Qt::DecorationRole});
}

} // namespace mirava
