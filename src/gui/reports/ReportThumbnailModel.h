#pragma once

#include "reports/PreparedReport.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>

namespace mirava {

// The pages of a prepared report as small pictures for the preview's page list. A picture is drawn
// only when the list shows its page, so a long report lists at once.
class ReportThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kThumbnailWidth = 110;

    ReportThumbnailModel(const PreparedReport& report, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The page's text changed: its picture is drawn again.
    void pageChanged(int page);
    // How many pictures have been drawn so far.
    int drawnCount() const { return static_cast<int>(m_images.size()); }

private:
    const PreparedReport& m_report;
    mutable QHash<int, QImage> m_images;
};

} // namespace mirava
