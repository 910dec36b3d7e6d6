/*
 * Shows a widget-based file dialog for text files in a given folder, creating the folder first.
 * The two public functions differ only in accept mode; each returns the chosen path, or an empty
 * string.
 */
#include "textreports/TextFileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace mirava {

namespace {

QString choose(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode) {
    // Creates the folder, with any missing parents, so the dialog can open there on first use; an
    // existing folder is left as it is.
    QDir().mkpath(folder);
    QFileDialog dialog(parent, {}, folder, QStringLiteral("Text (*.txt *.Txt *.TXT)"));
    dialog.setObjectName(QStringLiteral("TextFileDialog"));
    // The widget dialog looks the same on every desktop and can be driven by the screen tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        // No overwrite question here; writing over a file is asked by the callers.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(QStringLiteral("Txt"));
    } else {
        // For opening, only a file that already exists can be chosen.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog and an empty selection both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString TextFileDialog::chooseToSave(QWidget* parent, const QString& folder) {
    return choose(parent, folder, QFileDialog::AcceptSave);
}

QString TextFileDialog::chooseToOpen(QWidget* parent, const QString& folder) {
    return choose(parent, folder, QFileDialog::AcceptOpen);
}

} // namespace mirava
