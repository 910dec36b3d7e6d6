#pragma once

#include <QHeaderView>

namespace mirava {

// A header of the lists. Its size comes from measuring every caption (and up to two hundred row
// numbers), which costs more than painting a screenful of rows; a list reloads often with the same
// captions and as many digits in its row numbers, so the measure is kept until one of those, the font
// or the style changes.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    // What the measure depends on: the captions of the columns, the digits of the last row number.
    QString measuredText() const;

    mutable QString m_measuredText;
    mutable QSize m_measured;
};

} // namespace mirava
