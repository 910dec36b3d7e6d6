#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportDesignEdit.h"
#include "reports/ReportEnvironment.h"
#include "reports/ReportTemplateDialog.h"

#include <QMainWindow>
#include <memory>

namespace mirava {

class ReportDataTree;
class ReportDesignCanvas;
class ReportDesignDocument;
class ReportPreview;
class ReportPropertyPanel;

// The report designer on one template file: the bands and objects in the middle, the handed data at
// the side and the properties of the selection at the other side. Every change can be undone; the
// template is written only by "Kaydet", and closing asks about unsaved changes.
class ReportDesigner : public QMainWindow {
    Q_OBJECT
public:
    // Throws MiravaError when the template cannot be read.
    ReportDesigner(const QString& path, ReportData data, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    ReportDesignDocument& document() { return *m_document; }
    ReportDesignCanvas* canvas() const { return m_canvas; }
    ReportDataTree* dataTree() const { return m_tree; }

    void addBand(ReportBand::Kind kind);
    void addObject(ReportObject::Kind kind);
    // False after telling the user why the file could not be written.
    bool save();
    // Lays the template out over the handed data and shows it; null after telling the user what failed.
    ReportPreview* preview();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QAction* command(const QString& caption, const QString& name, const QKeySequence& key,
                     const std::function<void()>& run);
    void copySelection();
    void paste();
    void removeSelection();
    void align(ReportDesignEdit::Alignment alignment);
    void moveBand(int step);
    void removeBand();
    void editTemplate(ReportTemplateDialog::Page page);
    void updateTitle();

    ReportData m_data;
    ReportEnvironment m_environment;
    std::unique_ptr<ReportDesignDocument> m_document;
    ReportDesignCanvas* m_canvas = nullptr;
    ReportDataTree* m_tree = nullptr;
    ReportPropertyPanel* m_properties = nullptr;
    QList<ReportObject> m_clipboard;
};

} // namespace mirava
