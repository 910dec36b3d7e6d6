#pragma once

#include <QString>

namespace mirava {

// The text between apostrophes, every apostrophe inside doubled: the one way outside text may
// reach SQL other than as a bound parameter.
inline QString SqlQuote(const QString& text) {
    QString quoted = text;
    quoted.replace('\'', QLatin1String("''"));
    return '\'' + quoted + '\'';
}

} // namespace mirava
