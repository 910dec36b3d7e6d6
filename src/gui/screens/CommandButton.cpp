#include "screens/CommandButton.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

namespace mirava {

CommandButton::CommandButton(const QString& text, std::function<void()> command, QWidget* parent)
    : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, [command = std::move(command)] {
        try {
            command();
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
    });
}

} // namespace mirava
