#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// A rule refused the action; the text is the system's own message and is shown as it stands.
class MiravaError : public std::runtime_error {
public:
    explicit MiravaError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace mirava
