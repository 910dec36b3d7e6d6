#pragma once

#include <QString>

namespace mirava {

// The text of an HTML page's body as a browser shows it: tags removed, the common entities decoded,
// runs of blanks and source line breaks folded into one blank (except inside <pre>), table cells
// separated by a tab and a line break after every row, paragraph, block and <br>. A table row of the
// page thus becomes one line of text.
class HtmlBodyText {
public:
    static QString of(const QString& html);
};

} // namespace mirava
