#pragma once

#include <QString>

class QWidget;

namespace mirava {

// The file dialog of text output: plain text files in the data folder's "Text" folder.
class TextFileDialog {
public:
    // The file to write, with ".Txt" added when no extension was typed; empty when cancelled. The
    // callers ask their own question before writing over a file.
    static QString chooseToSave(QWidget* parent, const QString& folder);
    static QString chooseToOpen(QWidget* parent, const QString& folder);
};

} // namespace mirava
