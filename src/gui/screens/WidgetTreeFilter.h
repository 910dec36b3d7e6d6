#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace mirava {

// Hands the events of every widget of one widget's tree to a handler before the widgets see them,
// widgets added later included. Only that tree is watched: the rest of the application's events
// never pass through it.
class WidgetTreeFilter : public QObject {
    Q_OBJECT
public:
    // True from the handler: the event is consumed.
    using Handler = std::function<bool(QWidget* target, QEvent* event)>;

    WidgetTreeFilter(QWidget& root, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget& widget);

    Handler m_handler;
};

} // namespace mirava
