#pragma once

#include "reports/ReportChooser.h"
#include "reports/ReportChooserFiles.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace mirava {

class TFSDM;

// "Rapor Seç": the templates of a list screen's report folder, shown, printed or mailed over the
// screen's data, once per selected row; users who may design also rename, copy, remove, fetch and
// send templates and open the designer.
class TFRaporSec : public QDialog {
    Q_OBJECT
public:
    TFRaporSec(TFSDM& dm, const QString& folder, std::function<ReportData()> data, QWidget* parent = nullptr);

    ReportChooser& chooser() { return m_chooser; }
    QListWidget* fileList() const { return m_files; }
    QComboBox* printers() const { return m_printers; }
    QString currentFile() const;

    // The commands, as their buttons run them.
    void showReport();
    void printReport();
    void mailReport();
    void renameReport();
    void removeReport();
    void copyReport();
    void designReport();
    void newReport();
    void pinPrinter();
    void upload();
    void fetchAll();

private:
    void refresh(const QString& select = {});
    void selectPinnedPrinter();

    TFSDM& m_dm;
    ReportChooserFiles m_fileStore;
    ReportChooser m_chooser;
    std::function<ReportData()> m_data;
    QListWidget* m_files;
    QComboBox* m_printers;
};

} // namespace mirava
