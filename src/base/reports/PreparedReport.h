#pragma once

#include "reports/ReportTemplate.h"

#include <QImage>
#include <QRectF>
#include <QVector>
#include <memory>

namespace mirava {

// One drawn object of a prepared page: where it stands (millimetres from the page's top-left
// corner) and what it shows; its look comes from the template object it was made from.
struct PreparedItem {
    const ReportObject* object = nullptr;
    QRectF rect;
    QString text;
    QImage picture;
};

struct PreparedPage {
    QSizeF size; // millimetres
    QVector<PreparedItem> items;
};

// The pages of a report ready to be drawn on any device. It keeps the template it was made from,
// since every item draws with its object's font, frame and colours.
struct PreparedReport {
    std::shared_ptr<const ReportTemplate> source;
    QVector<PreparedPage> pages;
};

// Space kept between a text object's frame and its text, in millimetres.
constexpr double kReportTextPaddingX = 0.6;
constexpr double kReportTextPaddingY = 0.3;

} // namespace mirava
