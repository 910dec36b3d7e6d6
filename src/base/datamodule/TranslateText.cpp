/*
 * Sends texts through the current module's translator. The text comes back unchanged when there is
 * no module, no translator, or only a blank answer.
 */
#include "datamodule/TranslateText.h"

#include "datamodule/TFSDM.h"

namespace mirava {

QString TranslateText(const QString& text, int kind) {
    TFSDM* dm = TFSDM::current();
    if (!dm || !dm->translator)
        return text;
    const QString translated = dm->translator(text, kind);
    return translated.trimmed().isEmpty() ? text : translated;
}

} // namespace mirava

namespace mirava {

QString TranslateFormat(const QString& format, const QStringList& arguments) {
    QString text = TranslateText(format);
    // Arguments go in after translation, each filling the lowest remaining placeholder: "%1 of %2"
    // with {"3","5"} gives "3 of 5".
    for (const QString& argument : arguments)
        text = text.arg(argument);
    return text;
}

} // namespace mirava
