#pragma once

#include <QPushButton>
#include <functional>

namespace mirava {

// A button of a screen's own command: a refusal of the command's rules is shown where it was given
// and leaves the screen usable, as with the standard commands.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& text, std::function<void()> command, QWidget* parent = nullptr);
};

} // namespace mirava
