/*
 * Installs itself as the event filter of a root widget and of each descendant, including widgets
 * added later, and passes their events to one handler; as the root's child it is deleted with the
 * root.
 */
#include "screens/WidgetTreeFilter.h"

#include <QChildEvent>
#include <QWidget>

namespace mirava {

WidgetTreeFilter::WidgetTreeFilter(QWidget& root, Handler handler)
    : QObject(&root), m_handler(std::move(handler)) {
    watch(root);
}

void WidgetTreeFilter::watch(QWidget& widget) {
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool WidgetTreeFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(*static_cast<QWidget*>(child));
        // ChildAdded is never consumed, so the parent still receives its new child.
        return false;
    }
    return m_handler(static_cast<QWidget*>(watched), event);
}

} // namespace mirava
