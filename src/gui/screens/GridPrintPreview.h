#pragma once

#include "screens/GridPrinter.h"

#include <QPrinter>

class QWidget;

namespace mirava {

// The "&Gönder" preview of a grid printout: print from it, or keep it as a PDF file.
class GridPrintPreview {
public:
    explicit GridPrintPreview(GridPrinter printer);

    // Shows the preview modally.
    void exec(QWidget* parent);
    // Writes the printout to a PDF file; false when the file cannot be written.
    bool exportPdf(const QString& path) const;

private:
    GridPrinter m_printer;
};

} // namespace mirava
