#pragma once

#include "reports/PreparedReport.h"

#include <QImage>
#include <QWidget>

namespace mirava {

// One prepared page on the screen at a resolution. The page is drawn once per change and kept as
// an image, so scrolling costs nothing.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setPage(const PreparedPage* page, double dotsPerMm);
    // The page's content changed: it is drawn again.
    void refresh();
    // The text item under a point of this widget; -1 when there is none.
    int textItemAt(const QPoint& point) const;
    // Where an item of the page is drawn in this widget.
    QRect itemArea(int item) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void itemDoubleClicked(int item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int kBorder = 12;

    const PreparedPage* m_page = nullptr;
    double m_dotsPerMm = 1;
    QImage m_image;
};

} // namespace mirava
