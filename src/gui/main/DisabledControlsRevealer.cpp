/*
 * Works as an event filter on key presses and releases. A press of Ctrl or Alt that leaves both
 * keys held calls reveal, which enables the active screen's controls that were disabled on their
 * own and remembers them. Releasing Ctrl or Alt calls restore, which disables them again. The
 * remembered list is the only state: it is non-empty while revealing, and the destructor restores
 * so that no control stays enabled.
 */
#include "main/DisabledControlsRevealer.h"

#include <QKeyEvent>

namespace mirava {

DisabledControlsRevealer::DisabledControlsRevealer(std::function<QWidget*()> activeScreen, QObject* parent)
    : QObject(parent), m_activeScreen(std::move(activeScreen)) {}

DisabledControlsRevealer::~DisabledControlsRevealer() {
    restore();
}

bool DisabledControlsRevealer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool modifierKey = key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt;
    if (event->type() == QEvent::KeyRelease) {
        // Auto-repeated releases are ignored, so holding the keys down does not restore the
        // controls between repeats.
        if (modifierKey && !key->isAutoRepeat())
            restore();
    } else if (modifierKey && !revealing()) {
        // The pressed key's own flag is added to the event's modifiers. For example, with Ctrl
        // held and Alt pressed, the result has both flags set.
        const Qt::KeyboardModifiers held =
            key->modifiers() | (key->key() == Qt::Key_Control ? Qt::ControlModifier : Qt::AltModifier);
        if (held.testFlags(Qt::ControlModifier | Qt::AltModifier))
            reveal();
    }
    // Every event is passed on; the filter never consumes a key.
    return QObject::eventFilter(watched, event);
}

void DisabledControlsRevealer::reveal() {
    QWidget* screen = m_activeScreen ? m_activeScreen() : nullptr;
    if (!screen)
        return;
    // Only controls disabled themselves: those disabled through their parent follow it.
    for (QWidget* control : screen->findChildren<QWidget*>()) {
        // WA_ForceDisabled marks a widget disabled through its own setEnabled(false). Controls
        // disabled only through a parent do not carry it.
        if (control->testAttribute(Qt::WA_ForceDisabled)) {
            m_revealed.append(control);
            control->setEnabled(true);
        }
    }
}

void DisabledControlsRevealer::restore() {
    // A control destroyed while revealed leaves a null QPointer, and that entry is skipped.
    for (const QPointer<QWidget>& control : std::as_const(m_revealed)) {
        if (control)
            control->setEnabled(false);
    }
    m_revealed.clear();
}

} // namespace mirava
