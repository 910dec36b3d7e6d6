/*
 * Up and Down ask the stepper for the previous or next value and put it in the box; other keys,
 * and every key when no stepper is set, go to QLineEdit.
 */
#include "textreports/QueryValueBox.h"

#include "screens/ShowingFailure.h"

#include <QKeyEvent>

namespace mirava {

QueryValueBox::QueryValueBox(QWidget* parent) : QLineEdit(parent) {}

void QueryValueBox::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    if (!m_stepper || (!up && event->key() != Qt::Key_Down)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    showingFailure([this, up] {
        if (const std::optional<QString> value = m_stepper(text(), !up))
            setText(*value);
    })();
}

} // namespace mirava
