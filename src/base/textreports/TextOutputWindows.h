#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

struct TextReportOutput;

// The windows text reports are shown and printed through. The program installs its own; a headless
// run has none, and the devices that need a window are then refused with a message.
class TextOutputWindows {
public:
    virtual ~TextOutputWindows() = default;

    // The text screen, captioned with the layout's name.
    virtual void showText(const QString& caption, const TextReportOutput& output) = 0;
    // The file a text report is written to, chosen in `textFolder`; empty when the user cancelled.
    virtual QString chooseTextFile(const QString& textFolder) = 0;
    // The raw printer to feed, proposed as `proposed` among `printers`; empty when the user cancelled.
    virtual QString choosePrinter(const QStringList& printers, const QString& proposed) = 0;
    // Opens a layout file in the desktop's text editor.
    virtual void editLayout(const QString& path) = 0;

    // The windows of this run; null when there are none.
    static TextOutputWindows* current();
    static void setCurrent(TextOutputWindows* windows);
};

} // namespace mirava
