/*
 * A push button that runs its command on click, after passing it through showingFailure.
 */
#include "screens/CommandButton.h"

#include "screens/ShowingFailure.h"

namespace mirava {

CommandButton::CommandButton(const QString& text, std::function<void()> command, QWidget* parent)
    : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, showingFailure(std::move(command)));
}

} // namespace mirava
