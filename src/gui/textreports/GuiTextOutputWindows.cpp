/*
 * Carries out the text output calls with Qt windows and dialogs, each opened over the widget the
 * owner function returns at the moment of the call, or with no parent when that function is empty.
 */
#include "textreports/GuiTextOutputWindows.h"

#include "datamodule/TFSDM.h"
#include "textreports/TFCikti.h"
#include "textreports/TFDosCikti.h"
#include "textreports/TextFileDialog.h"
#include "textreports/TextLayoutRun.h"

#include <QDesktopServices>
#include <QUrl>

namespace mirava {

GuiTextOutputWindows::GuiTextOutputWindows(TFSDM& dm, std::function<QWidget*()> owner)
    : m_dm(dm), m_owner(std::move(owner)) {}

void GuiTextOutputWindows::showText(const QString& caption, const TextReportOutput& output) {
    auto* screen = new TFCikti(m_dm, caption, output, owner());
    // The screen outlives this call and frees itself when closed, so nothing here keeps the
    // pointer.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->showMaximized();
}

QString GuiTextOutputWindows::chooseTextFile(const QString& textFolder) {
    return TextFileDialog::chooseToSave(owner(), textFolder);
}

QString GuiTextOutputWindows::choosePrinter(const QStringList& printers, const QString& proposed) {
    return TFDosCikti::choose(owner(), printers, proposed);
}

void GuiTextOutputWindows::editLayout(const QString& path) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        m_dm.messages().showError(path + QStringLiteral(" Açılamadı"));
}

} // namespace mirava
