#pragma once

#include <QFrame>
#include <QHash>
#include <functional>

class QHBoxLayout;
class QLabel;
class QMimeData;

namespace mirava {

// The strip above a grid where column headers are dropped to group the list by them. Each grouping
// level shows as a chip, left to right from the outermost level; clicking a chip's button removes the
// level, dragging a chip moves it to another level or, dropped on the list, removes it.
class GroupByBox : public QFrame {
    Q_OBJECT
public:
    explicit GroupByBox(QWidget* parent = nullptr);

    void setFields(const QStringList& fields, const std::function<QString(const QString&)>& captionOf);
    const QStringList& fields() const { return m_fields; }

    // What a dragged column header or chip carries: the column's field name.
    static QString mimeType();
    static QMimeData* mimeData(const QString& field);
    static QString fieldOf(const QMimeData* mime);

Q_SIGNALS:
    // A column was dropped at a grouping level (0 = outermost).
    void fieldDropped(const QString& field, int level);
    void fieldRemoved(const QString& field);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int levelAt(const QPoint& pos) const;

    QHBoxLayout* m_layout = nullptr;
    QLabel* m_hint = nullptr;
    QStringList m_fields;
    QList<QWidget*> m_chips;
    QHash<QObject*, QPoint> m_pressed;
};

} // namespace mirava
