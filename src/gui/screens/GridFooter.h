#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QHeaderView;

namespace mirava {

class TDDSet;

// The footer under a list: the row count and the sum of every amount column, each under its column.
// It counts the rows the list holds, so the list must read all its rows while the footer shows.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QWidget* parent = nullptr);

    void setDataset(TDDSet* dataset);
    // The view whose columns the texts follow; `sectionOf` gives a list column's header section
    // (-1 when the view does not show it).
    void follow(QAbstractItemView* view, QHeaderView* header, std::function<int(int)> sectionOf);
    // The text under a list column; empty when it has none.
    QString text(int column) const { return m_texts.value(column); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void recompute();

    QPointer<TDDSet> m_dataset;
    QPointer<QAbstractItemView> m_view;
    QPointer<QHeaderView> m_header;
    std::function<int(int)> m_sectionOf;
    QList<QMetaObject::Connection> m_viewConnections;
    QHash<int, QString> m_texts;
    QHash<int, bool> m_rightAligned;
};

} // namespace mirava
