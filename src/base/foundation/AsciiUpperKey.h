#pragma once

#include <QString>

namespace mirava {

// The key every search compares on, so that "şule", "Şule" and "SULE" find the same record
// whatever keyboard or locale the user typed them with.
QString AsciiUpperKey(const QString& text);

} // namespace mirava
