/*
 * Shows a print preview on a high-resolution A4 printer in the orientation GridPrinter chooses.
 * Each paintRequested prints the whole printout again. A PDF action added to the dialog's toolbar
 * writes the same printout through exportPdf.
 */
#include "screens/GridPrintPreview.h"

#include "datamodule/Messages.h"

#include <QAction>
#include <QFileDialog>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QToolBar>

namespace mirava {

GridPrintPreview::GridPrintPreview(GridPrinter printer) : m_printer(std::move(printer)) {}

void GridPrintPreview::exec(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(m_printer.orientation());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(parent ? parent->windowTitle() : QString());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { m_printer.print(*target); });
    // The first toolbar found gets the PDF action; with none, the preview has no PDF button.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        auto* pdf = bar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("exportPdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [this, &dialog] {
            const QString path = QFileDialog::getSaveFileName(
                &dialog, QStringLiteral("PDF"), dialog.windowTitle(), QStringLiteral("PDF (*.pdf)"));
            if (path.isEmpty())
                return;
            // ".pdf" is appended unless the name already ends in it, in any case, so "list.PDF" is
            // kept as it is.
            if (!exportPdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf"))
                ShowError(QStringLiteral("Dosya yazılamadı : %1").arg(path));
        });
    }
    dialog.exec();
}

bool GridPrintPreview::exportPdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(m_printer.orientation());
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // Success means at least one page; print returns 0 only when painting on the writer cannot
    // begin.
    return m_printer.print(writer) > 0;
}

} // namespace mirava
