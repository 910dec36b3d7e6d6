#pragma once

#include "reports/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace mirava {

// The settings of a whole template: the paper (size, orientation, margins), the variables (name and
// value) and the script, each on a page of its own.
class ReportTemplateDialog : public QDialog {
    Q_OBJECT
public:
    enum class Page { Paper, Variables, Script };

    ReportTemplateDialog(const ReportTemplate& report, Page page, QWidget* parent = nullptr);

    // The template's paper, variables and script as the dialog leaves them.
    void applyTo(ReportTemplate& report) const;

private:
    void paperChosen(int index);
    QDoubleSpinBox* millimetres(const QString& name, double value);

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_bottom = nullptr;
    QTableWidget* m_variables = nullptr;
    QPlainTextEdit* m_script = nullptr;
};

} // namespace mirava
