/*
 * Caches QHeaderView's size hint under a key string built from what the hint depends on. The hint
 * is measured again only when the key changes or a font or style change has cleared the cached
 * size.
 */
#include "screens/GridHeader.h"

#include <QEvent>

namespace mirava {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view's own headers: a click chooses the column or the row.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QString GridHeader::measuredText() const {
    QString all;
    if (!model())
        return all;
    // Vertical: the key is the digit count of the last row's label, so rows 100 to 999 all give
    // "3".
    if (orientation() == Qt::Vertical)
        return QString::number(
            model()->headerData(count() - 1, Qt::Vertical, Qt::DisplayRole).toString().size());
    for (int section = 0; section < count(); ++section) {
        all += model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        // The separator keeps captions apart: {"AB","C"} and {"A","BC"} give different keys.
        all += QChar(u'\x1f');
    }
    return all;
}

QSize GridHeader::sizeHint() const {
    const QString now = measuredText();
    if (m_measured.isValid() && now == m_measuredText)
        return m_measured;
    m_measured = QHeaderView::sizeHint();
    m_measuredText = now;
    return m_measured;
}

bool GridHeader::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // An invalid size forces the next sizeHint to measure again, whatever the key.
        m_measured = QSize();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

} // namespace mirava
